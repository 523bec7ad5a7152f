// pursekep.jnl: the recovery at start-up undoes whatever a journal says, but only inside its
// folder; a journal it cannot make sense of is passed over entry by entry from the first bad
// one, and none is left behind when the recovery succeeds.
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
  // An input beginning with 'F' holds entry payloads (split at "\n@@\n") that are framed
  // here, so that the fuzzer reaches the undoing of entries without forging checksums.
  std::string journal = fuzz::Bytes(data, size);
  if (size > 0 && data[0] == 'F')
    journal = ActionJournal::Framed(fuzz::Parts(journal.substr(1), 8));
  outside.Write("work/pursekep.jnl", journal);
  fuzz::UnflushedFileSystem file_system;
  Files files(file_system, folder_dir);
  const bool recovered = fuzz::Accepted([&] { files.Recover(); });
  fuzz::Require(outside.Read("neighbour.txt") == "stays", "nothing outside the folder changes");
  if (recovered)
    fuzz::Require(!std::filesystem::exists(folder_dir / "pursekep.jnl"), "the journal is gone");
  for (const auto& entry : ActionJournal::Parse(journal))
    fuzz::Require(entry.name.find('/') == std::string::npos, "entries name files of the folder");
  return 0;
}
