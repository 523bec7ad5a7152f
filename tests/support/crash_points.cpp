#include "support/crash_points.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <vector>

#include "basic/error.h"
#include "budget/files/backup_sets.h"
#include "budget/shell/shell.h"
#include "convert/converter.h"
#include "import/import_command.h"
#include "platform/files.h"
#include "support/faulty_file_system.h"

namespace pk::test {

namespace fs = std::filesystem;

namespace {

// The scenario console that also notes the folder at every key wait, and the number of
// file-layer calls made before the first one.
class WatchingFolderConsole : public ScenarioConsole {
 public:
  WatchingFolderConsole(const Screen& screen, const fs::path& dir, const fs::path& drive_a,
                        const FaultyFileSystem& fs, std::vector<FolderState>* seen)
      : ScenarioConsole(screen), dir_(dir), drive_a_(drive_a), fs_(fs), seen_(seen) {}
  Key GetKey() override {
    if (calls_at_first_key < 0) calls_at_first_key = fs_.count();
    if (seen_) seen_->push_back(ReadFolders(dir_, drive_a_));
    return ScenarioConsole::GetKey();
  }
  long calls_at_first_key = -1;

 private:
  fs::path dir_, drive_a_;
  const FaultyFileSystem& fs_;
  std::vector<FolderState>* seen_;
};

// Passes every call on, and runs `race` once, just before the first file or folder is made
// under drive A: once `armed` says so: in the middle of this program's work there.
class RacingFileSystem : public FileSystem {
 public:
  RacingFileSystem(FileSystem& real, fs::path drive_a, std::function<bool()> armed,
                   std::function<void()> race)
      : real_(real),
        drive_a_(std::move(drive_a)),
        armed_(std::move(armed)),
        race_(std::move(race)) {}
  int Open(const fs::path& path, int flags, mode_t mode) override {
    if (flags & O_CREAT) RaceAt(path);
    return real_.Open(path, flags, mode);
  }
  int Mkdir(const fs::path& path, mode_t mode) override {
    RaceAt(path);
    return real_.Mkdir(path, mode);
  }
  int Close(int fd) override { return real_.Close(fd); }
  int Lock(int fd) override { return real_.Lock(fd); }
  ssize_t Read(int fd, void* b, size_t n) override { return real_.Read(fd, b, n); }
  ssize_t PRead(int fd, void* b, size_t n, off_t at) override { return real_.PRead(fd, b, n, at); }
  ssize_t Write(int fd, const void* d, size_t n) override { return real_.Write(fd, d, n); }
  ssize_t PWrite(int fd, const void* d, size_t n, off_t at) override {
    return real_.PWrite(fd, d, n, at);
  }
  int Fsync(int fd) override { return real_.Fsync(fd); }
  int Ftruncate(int fd, off_t length) override { return real_.Ftruncate(fd, length); }
  int Fchmod(int fd, mode_t mode) override { return real_.Fchmod(fd, mode); }
  int Futimens(int fd, const timespec times[2]) override { return real_.Futimens(fd, times); }
  int Rename(const fs::path& from, const fs::path& to) override { return real_.Rename(from, to); }
  int Unlink(const fs::path& path) override { return real_.Unlink(path); }
  int Rmdir(const fs::path& path) override { return real_.Rmdir(path); }
  int Fstat(int fd, struct stat* st) override { return real_.Fstat(fd, st); }
  int Stat(const fs::path& path, struct stat* st) override { return real_.Stat(path, st); }
  std::vector<std::string> List(const fs::path& dir) override { return real_.List(dir); }

 private:
  void RaceAt(const fs::path& path) {
    const std::string inside = path.lexically_relative(drive_a_).string();
    if (!race_ || inside.empty() || inside.rfind("..", 0) == 0 || !armed_()) return;
    auto race = std::move(race_);
    race_ = nullptr;
    race();
  }

  FileSystem& real_;
  fs::path drive_a_;
  std::function<bool()> armed_;
  std::function<void()> race_;
};

// The racing folder's program: the exit backup, answered yes; it waits a moment for drive A:.
CrashAction RacingBackup() {
  CrashAction racer;
  racer.name = "the racing folder's backup";
  racer.options.drive_a_wait = std::chrono::milliseconds(10);
  racer.keys = [](ScriptedConsole& c) {
    c.Press(Plain(key::kEsc));
    c.Type("y");
    c.Press({Plain(key::kEnter), Plain(key::kEnter)});
  };
  return racer;
}

bool ShowsMenu(const Screen& screen, CrashAction::Program program) {
  if (program == CrashAction::Program::kConverter)
    return ScreenShows(screen, "Convert V1.x to V3.0") &&
           ScreenShows(screen, "Exit Convert Program");
  return ScreenShows(screen, "Checks & Debits Entry") && ScreenShows(screen, "Exit Program");
}

bool InHistory(const std::string& name) {
  return name.rfind("A:history/", 0) == 0;
}

// One of the folders of a state: the working folder's files, or drive A:'s top ("A:" names,
// its history/ apart).
FolderState Part(const FolderState& state, bool drive_a) {
  FolderState part;
  for (const auto& [name, bytes] : state)
    if ((name.rfind("A:", 0) == 0) == drive_a && !InHistory(name)) part[name] = bytes;
  return part;
}

// The sets kept in drive A:'s history, each as its files (named within its folder).
std::vector<FolderState> KeptSets(const FolderState& state) {
  std::map<std::string, FolderState> sets;
  constexpr std::string_view kPrefix = "A:history/";
  for (const auto& [name, bytes] : state) {
    if (!InHistory(name) || name.size() == kPrefix.size()) continue;
    const std::string rest = name.substr(kPrefix.size());
    const size_t slash = rest.find('/');
    FolderState& set = sets[rest.substr(0, slash)];
    if (slash != std::string::npos && slash + 1 < rest.size()) set[rest.substr(slash + 1)] = bytes;
  }
  std::vector<FolderState> kept;
  for (auto& [name, files] : sets) kept.push_back(std::move(files));
  return kept;
}

bool Holds(const std::vector<FolderState>& sets, const FolderState& set) {
  return std::find(sets.begin(), sets.end(), set) != sets.end();
}

// Drive A:'s history is whole: every set in it is one that some key wait showed there (a set
// is added in one step, never half), and none that was there before the action and is still
// there after it has gone.
bool HistoryWhole(const std::vector<FolderState>& seen, const FolderState& now) {
  const std::vector<FolderState> kept = KeptSets(now);
  for (const FolderState& set : kept) {
    bool shown = false;
    for (const FolderState& state : seen) shown = shown || Holds(KeptSets(state), set);
    if (!shown) return false;
  }
  const std::vector<FolderState> after = KeptSets(seen.back());
  for (const FolderState& set : KeptSets(seen.front()))
    if (Holds(after, set) && !Holds(kept, set)) return false;
  return true;
}

// A run whose failing call was not reported ended as the undisturbed one did: the same working
// files and the same set at the top of drive A:, and every set that run kept. A failure while
// older backups were removed is no loss: they may still be there, and what a removal left
// under a temporary name goes at the next start.
bool NothingLost(const std::vector<FolderState>& seen, const FolderState& now) {
  FolderState kept_now;
  for (const auto& [name, bytes] : now)
    if (!(InHistory(name) && name.find("/.pk-") != std::string::npos)) kept_now[name] = bytes;
  if (Part(kept_now, false) != Part(seen.back(), false) ||
      Part(kept_now, true) != Part(seen.back(), true))
    return false;
  const std::vector<FolderState> sets = KeptSets(kept_now), before = KeptSets(seen.front());
  for (const FolderState& set : KeptSets(seen.back()))
    if (!Holds(sets, set)) return false;
  for (const FolderState& set : sets)
    if (!Holds(KeptSets(seen.back()), set) && !Holds(before, set)) return false;
  return true;
}

// A state seen at a key wait; or the working folder as at one key wait with drive A: as at a
// later one: a copy onto drive A: that was done before the working files changed (the end of
// the year backs the files up, then empties them) may be there while the change is not. Drive
// A:'s history is kept before its top set is replaced, and may be ahead of both.
bool SeenOrBackupAhead(const std::vector<FolderState>& seen, const FolderState& now) {
  if (!HistoryWhole(seen, now)) return false;
  for (const auto& [name, bytes] : now)
    if (name.find(".pk-") != std::string::npos) return false;  // a temporary left behind
  const FolderState working = Part(now, false), backup = Part(now, true);
  for (size_t i = 0; i < seen.size(); ++i) {
    if (Part(seen[i], false) != working) continue;
    for (size_t j = i; j < seen.size(); ++j)
      if (Part(seen[j], true) == backup) return true;
  }
  return false;
}

// Where the error box, the message box and the bad-file notice stand on the screen.
struct Box {
  int top, left, bottom, right;
};
constexpr Box kErrorBox = {6, 23, 11, 57};
constexpr Box kMessageBox = {9, 20, 16, 60};
constexpr Box kBadFileBox = {8, 17, 14, 63};

std::string BoxText(const Screen& screen, Box box) {
  std::string text;
  for (int row = box.top; row <= box.bottom; ++row)
    text += screen.Text(row, box.left, box.right) + "\n";
  return text;
}

// A notice of the failed run that the undisturbed run never showed.
bool NewNotice(const RunResult& failed, const RunResult& healthy) {
  for (const std::string& notice : failed.notices)
    if (!healthy.notices.contains(notice)) return true;
  return false;
}

}  // namespace

FolderState ReadFolder(const fs::path& dir) {
  FolderState state;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string name = fs::relative(entry.path(), dir).string();
    if (entry.is_directory() && !entry.is_symlink()) {
      state[name + "/"] = "";
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    state[name] = bytes.str();
  }
  return state;
}

FolderState SetFilesOf(const fs::path& dir) {
  FolderState files;
  for (const std::string_view name : kSetFiles) {
    std::ifstream in(dir / name, std::ios::binary);
    if (in)
      files[std::string(name)] = {std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
  }
  return files;
}

FolderState ReadFolders(const fs::path& dir, const fs::path& drive_a) {
  FolderState state = ReadFolder(dir);
  // The times of day in the names of the history's sets ("2026-12-20 15.04 backup") come
  // from the clock (or a file's time), which differs from run to run: they are left out.
  constexpr std::string_view kHistory = "history/";
  constexpr size_t kTime = 11, kStamp = 16;  // "2026-12-20 " and "15.04"
  for (const auto& [file, bytes] : ReadFolder(drive_a)) {
    std::string name = file;
    if (name.rfind(kHistory, 0) == 0 && name.size() > kHistory.size() + kStamp &&
        name[kHistory.size()] != '.')
      name.replace(kHistory.size() + kTime, kStamp - kTime, "(time)");
    state["A:" + name] = bytes;
  }
  return state;
}

void WriteFolder(const fs::path& dir, const FolderState& state) {
  for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
  for (const auto& [name, bytes] : state) {
    if (name.back() == '/') {
      fs::create_directories(dir / name);
      continue;
    }
    fs::create_directories((dir / name).parent_path());
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
}

namespace {

// The importer's run: what it says on its error stream when it refuses or fails is its
// notice, and its outcome (done or not) stands where a screen program's main menu does.
RunResult RunImportOn(const CrashAction& action, const fs::path& dir, const fs::path& drive_a,
                      FileSystem& file_system, std::vector<FolderState>* seen) {
  FaultyFileSystem counting(file_system);
  if (seen) seen->push_back(ReadFolders(dir, drive_a));
  std::vector<std::string> args = action.import_args;
  for (std::string& a : args) {
    if (a == "DIR") a = dir.string();
    if (a.rfind("../", 0) == 0) a = (dir.parent_path() / a.substr(3)).string();
  }
  const std::string& date = action.options.date;  // MM-DD-YYYY
  const import::WorkingDate today{std::stoi(date.substr(6, 4)), std::stoi(date.substr(0, 2)),
                                  std::stoi(date.substr(3, 2))};
  std::ostringstream out, err;
  const int status = import::RunImport(args, out, err, counting, today, std::nullopt);
  RunResult result;
  result.reached_menu = status == import::kExitOk;
  if (!result.reached_menu) result.notices.insert(err.str());
  if (seen) seen->push_back(ReadFolders(dir, drive_a));
  result.calls = counting.count();
  result.calls_at_first_key = 0;
  return result;
}

}  // namespace

RunResult RunProgramOn(const CrashAction& action, const fs::path& dir, const fs::path& drive_a,
                       FileSystem& file_system, bool with_keys, std::vector<FolderState>* seen) {
  if (action.program == CrashAction::Program::kImport && with_keys)
    return RunImportOn(action, dir, drive_a, file_system, seen);
  FaultyFileSystem counting(file_system);
  Screen screen;
  WatchingFolderConsole console(screen, dir, drive_a, counting, seen);
  if (with_keys) action.keys(console);
  RunResult result;
  std::function<void()> race;
  if (!action.racing_folder.empty()) {
    race = [&] {
      const fs::path other = dir.parent_path() / action.racing_folder;
      const FolderState before = ReadFolder(other);
      PosixFileSystem posix;
      const RunResult raced = RunProgramOn(RacingBackup(), other, drive_a, posix, true, nullptr);
      bool in_use = false;
      for (const std::string& notice : raced.notices)
        in_use |= notice.find("Drive A: is in use!") != std::string::npos;
      if (!in_use) result.race_failure = "the racing backup did not find drive A: in use";
      if (ReadFolder(other) != before) result.race_failure += "; the racing folder changed";
    };
  }
  RacingFileSystem racing(
      counting, drive_a, [&] { return console.calls_at_first_key >= 0; }, std::move(race));
  Files files(racing, dir);
  DeviceSettings settings;
  settings.drive_a = drive_a;
  settings.printer = (dir.parent_path() / "pursekep.prn").string();
  settings.working_dir = dir;
  settings.colour = action.options.colour;
  settings.fixed_date = action.options.date;
  settings.drive_a_wait = action.options.drive_a_wait;
  Devices devices(std::move(settings));
  Program program(screen, console, files, devices);
  try {
    if (action.program == CrashAction::Program::kConverter) {
      // As its main does before the terminal starts.
      files.SetOwnFiles(convert::JournaledFiles());
      files.Recover();
      std::string farewell;
      convert::RunConverter(screen, console, files, farewell);
    } else {
      RunBudgetProgram(program);
    }
  } catch (const ScriptEnd&) {
    result.reached_menu = ShowsMenu(screen, action.program);
  } catch (const ProgramEnd&) {
  }
  result.key_waits = console.key_screens().size();
  for (const Screen& shown : console.key_screens()) {
    const bool error_box = ScreenShows(shown, "E R R O R !");
    const bool message_box = ScreenShows(shown, "(Press Any Key to Continue)");
    result.error_box |= error_box;
    result.message_box |= message_box;
    if (error_box) result.notices.insert(BoxText(shown, kErrorBox));
    if (message_box) result.notices.insert(BoxText(shown, kMessageBox));
    // A file that fails while the data loads ends the program with this notice.
    if (ScreenShows(shown, "A bad or missing file was encountered."))
      result.notices.insert(BoxText(shown, kBadFileBox));
  }
  result.calls = counting.count();
  result.calls_at_first_key = console.calls_at_first_key;
  return result;
}

CrashReport TryEveryCrashPoint(const CrashAction& action, long every) {
  CrashReport report;
  ScenarioProgram p(action.options);
  action.set_up(p);
  const fs::path dir = p.dir();
  const FolderState initial = ReadFolder(dir);
  const FolderState drive_a = ReadFolder(p.drive_a());

  // The undisturbed run: its key waits give every state a user can see.
  std::vector<FolderState> seen;
  PosixFileSystem posix;
  const RunResult healthy = RunProgramOn(action, dir, p.drive_a(), posix, true, &seen);
  report.start_calls = healthy.calls_at_first_key;
  report.states = std::set<FolderState>(seen.begin(), seen.end()).size();
  if (!healthy.race_failure.empty()) report.failures.insert(healthy.race_failure);

  for (long n = 1; n <= healthy.calls + 1; ++n) {
    if (n > report.start_calls && every > 1 && (n - report.start_calls) % every != 1 &&
        n <= healthy.calls)
      continue;
    WriteFolder(dir, initial);
    WriteFolder(p.drive_a(), drive_a);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      PosixFileSystem real;
      FaultyFileSystem faulty(real);
      faulty.KillAt(n);
      RunProgramOn(action, dir, p.drive_a(), faulty, true, nullptr);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (!killed && n <= healthy.calls)
      report.failures.insert("no kill at call " + std::to_string(n) + " of " +
                             std::to_string(healthy.calls));
    ++report.points;
    if (n > report.start_calls) ++report.action_points;

    // The user starts the program again.
    const RunResult again = RunProgramOn(action, dir, p.drive_a(), posix, false, nullptr);
    if (!again.reached_menu || again.key_waits != 1) {
      ++report.unloadable;
      report.failures.insert("call " + std::to_string(n) + ": the new start did not load");
    }
    // Drive A: as the new start left it (a cut-short copy onto it undone).
    const FolderState now = ReadFolders(dir, p.drive_a());
    if (action.invariant) {
      const std::string wrong = action.invariant(now);
      if (!wrong.empty()) {
        ++report.mixed;
        report.failures.insert("call " + std::to_string(n) + ": " + wrong);
      }
    }
    if (!SeenOrBackupAhead(seen, now)) {
      ++report.mixed;
      std::string names;
      for (const auto& [name, bytes] : now) names += " " + name;
      report.failures.insert("call " + std::to_string(n) + ": a state never shown:" + names);
    }
  }
  return report;
}

CrashReport TryEveryFailingCall(const CrashAction& action, long& error_boxes, long every) {
  CrashReport report;
  error_boxes = 0;
  ScenarioProgram p(action.options);
  action.set_up(p);
  const fs::path dir = p.dir();
  const FolderState initial = ReadFolder(dir);
  const FolderState drive_a = ReadFolder(p.drive_a());
  std::vector<FolderState> seen;
  PosixFileSystem posix;
  const RunResult healthy = RunProgramOn(action, dir, p.drive_a(), posix, true, &seen);
  report.start_calls = healthy.calls_at_first_key;
  constexpr int kErrors[] = {ENOSPC, EIO, EROFS};
  for (long n = report.start_calls + 1; n <= healthy.calls; n += every) {
    WriteFolder(dir, initial);
    WriteFolder(p.drive_a(), drive_a);
    FaultyFileSystem faulty(posix);
    faulty.FailAt(n, kErrors[n % 3]);
    const RunResult failed = RunProgramOn(action, dir, p.drive_a(), faulty, true, nullptr);
    if (!failed.race_failure.empty())
      report.failures.insert("call " + std::to_string(n) + " failing: " + failed.race_failure);
    const bool reported = NewNotice(failed, healthy);
    error_boxes += reported;
    // A failure that was not reported must have lost nothing: the run ended as the
    // undisturbed one did. (A copy that failed is reported by its own message.)
    const bool outcome_changed = !NothingLost(seen, ReadFolders(dir, p.drive_a())) ||
                                 failed.reached_menu != healthy.reached_menu;
    if (outcome_changed && !reported) {
      ++report.unreported;
      report.failures.insert("call " + std::to_string(n) + " (" +
                             FaultyFileSystem::Name(faulty.calls()[n - 1].op) + " " +
                             faulty.calls()[n - 1].name + ") failing: lost without a word");
    }
    ++report.points;
    ++report.action_points;
    const RunResult again = RunProgramOn(action, dir, p.drive_a(), posix, false, nullptr);
    if (!again.reached_menu || again.key_waits != 1) {
      ++report.unloadable;
      report.failures.insert("call " + std::to_string(n) + " failing: the new start did not load");
    }
    const FolderState now = ReadFolders(dir, p.drive_a());
    if (action.invariant) {
      const std::string wrong = action.invariant(now);
      if (!wrong.empty()) {
        ++report.mixed;
        report.failures.insert("call " + std::to_string(n) + " failing: " + wrong);
      }
    }
    if (!SeenOrBackupAhead(seen, now)) {
      ++report.mixed;
      report.failures.insert("call " + std::to_string(n) + " failing: a state never shown");
    }
  }
  return report;
}

}  // namespace pk::test
