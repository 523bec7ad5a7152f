// pursekep.jnl: the recovery at start-up undoes whatever a sound journal says, but only to
// the program's own regular files of its folder, never through a link and never to a file of
// the user's beside them; a journal that fails its checks (beyond a torn last entry) is put
// aside as damaged.jnl with nothing applied, and none is left behind when the recovery
// succeeds. Out of memory (the limits run.sh sets) is a finding.
#include <unistd.h>

#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/action_journal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pk;
  fuzz::Folder outside;
  const std::filesystem::path folder_dir = outside.dir() / "work";
  std::filesystem::create_directory(folder_dir);
  outside.Write("neighbour.txt", "stays");
  outside.Write("work/debits.dat", std::string(3 * 65, 'd'));
  outside.Write("work/$account.bal", "0\r\n");
  outside.Write("work/notes.txt", "the user's own");
  // A link planted at one of the program's names, leading out of the folder.
  if (symlink("../neighbour.txt", (folder_dir / "credits.dat").c_str()) != 0) abort();
  // An input beginning with 'F' holds entry payloads (split at "\n@@\n") that are framed
  // here, so that the fuzzer reaches the undoing of entries without forging checksums.
  std::string journal = fuzz::Bytes(data, size);
  if (size > 0 && data[0] == 'F')
    journal = ActionJournal::Framed(fuzz::Parts(journal.substr(1), 8));
  outside.Write("work/pursekep.jnl", journal);
  fuzz::UnflushedFileSystem file_system;
  Files files(file_system, folder_dir);
  const std::vector<std::string> own = {"$config.dat",  "$account.bal", "debits.dat",
                                        "credits.dat",  "debits.idx",   "credits.idx",
                                        "$account.inf", "pursekep.pnd"};
  files.SetOwnFiles(own);
  Recovery found = Recovery::kNothing;
  const bool recovered = fuzz::Accepted([&] { found = files.Recover(); });
  fuzz::Require(outside.Read("neighbour.txt") == "stays", "nothing outside the folder changes");
  fuzz::Require(outside.Read("work/notes.txt") == "the user's own",
                "a file that is not the program's is never written");
  ActionJournal::OwnFiles own_names;
  for (const std::string& name : own) own_names.insert(name);
  const ActionJournal::Reading reading = ActionJournal::Read(journal, own_names);
  if (recovered) {
    fuzz::Require(!std::filesystem::exists(folder_dir / "pursekep.jnl"), "the journal is gone");
    fuzz::Require((found == Recovery::kSetAside) == !reading.sound,
                  "a journal is put aside exactly when it fails the checks");
    if (found == Recovery::kSetAside)
      fuzz::Require(outside.Read("work/damaged.jnl") == journal, "put aside as it was");
  }
  for (const auto& entry : reading.entries)
    fuzz::Require(ActionJournal::SoundName(entry.name, own_names),
                  "entries name the program's files of the folder");
  struct stat st {};
  if (stat((folder_dir / "debits.dat").c_str(), &st) == 0)
    fuzz::Require(st.st_size <= kMaxFileSize, "no file grows beyond what the formats allow");
  return 0;
}
