// Crash points: a user action run by the whole program in a child process that is killed with
// SIGKILL just before its nth file-layer call, for every n, and then a new start of the
// program on what the kill left. The new start must reach the main menu with the folder in a
// state the user could have seen: the state at one of the key waits of an undisturbed run
// (before the action, or after it), with no journal or temporary file left behind, in the
// working folder and on drive A: (as the new start leaves it; a backup there may be ahead of the
// working folder, never behind it, and every set in its history is whole).
#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "support/harness.h"

namespace pk::test {

using FolderState = std::map<std::string, std::string>;

struct CrashAction {
  enum class Program { kBudget, kConverter, kImport };
  std::string name;
  ScenarioOptions options;
  // Makes the folder as it is before the program starts.
  std::function<void(ScenarioProgram&)> set_up;
  // The keys of the whole run, from the start of the program.
  std::function<void(ScriptedConsole&)> keys;
  Program program = Program::kBudget;
  // What must hold of the folder after every new start beyond being a state the run showed
  // (empty when it holds, else what is wrong); none when not given.
  std::function<std::string(const FolderState&)> invariant = {};
  // A folder beside the working one (made by set_up) whose program backs up onto the same
  // drive A: at the moment this one, after its first key, first makes a file or folder there:
  // it must find drive A: in use and change nothing. Empty: no race.
  std::string racing_folder = {};
  // For kImport: the arguments of pursekep-import ("DIR" stands for the working folder, a
  // name beginning with "../" for a file beside it). The keys are not used; the states a
  // user can see are the folder before and after the import, and a new start is one of the
  // budget program.
  std::vector<std::string> import_args = {};
};

// A failing test names the action, not its bytes.
inline void PrintTo(const CrashAction& action, std::ostream* os) {
  *os << action.name;
}

struct CrashReport {
  long start_calls = 0;            // file-layer calls before the first key wait
  long points = 0;                 // crash points tried (every call of the run, and its end)
  long action_points = 0;          // of those, the points after the start-up
  long mixed = 0;                  // new starts that found a state no key wait showed
  long unloadable = 0;             // new starts that did not reach the main menu
  long unreported = 0;             // failures that changed the outcome without a new notice
  size_t states = 0;               // distinct folder states the undisturbed run showed
  std::set<std::string> failures;  // what went wrong, for the test's message
};

// The folder's regular files with their bytes.
FolderState ReadFolder(const std::filesystem::path& dir);
// The seven files of a backup set in `dir`, those that are there.
FolderState SetFilesOf(const std::filesystem::path& dir);
// The working folder and drive A: (its names prefixed "A:"), folders as "name/" and the files
// in them as "name/file"; the times of day of drive A:'s kept sets are left out of their names.
FolderState ReadFolders(const std::filesystem::path& dir, const std::filesystem::path& drive_a);
void WriteFolder(const std::filesystem::path& dir, const FolderState& state);

// Runs the program on `dir` with `fs` and the keys until they run out or it ends; the folder
// states at its key waits go to `seen` (when given). reached_menu: the last key wait was the
// program's menu (a new start without keys must get there and nowhere else).
struct RunResult {
  bool reached_menu = false;
  size_t key_waits = 0;
  long calls = 0;
  long calls_at_first_key = 0;
  bool error_box = false;    // some key wait showed the error box
  bool message_box = false;  // or a message box
  // The text of each error box, message box and bad-file notice a key wait showed.
  std::set<std::string> notices;
  // What went wrong with the racing folder's backup (see CrashAction), empty when nothing.
  std::string race_failure;
};
RunResult RunProgramOn(const CrashAction& action, const std::filesystem::path& dir,
                       const std::filesystem::path& drive_a, FileSystem& fs, bool with_keys,
                       std::vector<FolderState>* seen);

// Every crash point of the action; `every` > 1 tries only every such point of the action.
CrashReport TryEveryCrashPoint(const CrashAction& action, long every = 1);

// The same with each file-layer call of the action failing once instead (disk full, I/O
// error, read-only in turn): the program goes on through its error handler, and a new start
// finds a state some key wait showed. A run reports its failure with a notice (the error box,
// a message box of the action's own, or the bad-file notice of a failure while the data
// loads) that the undisturbed run does not show;
// `error_boxes` counts those runs. Each failure that changes the outcome (the folders at the
// end, or where the run ends) must be reported: `unreported` counts those that were not.
CrashReport TryEveryFailingCall(const CrashAction& action, long& error_boxes, long every = 1);

}  // namespace pk::test
