// A whole folder of version 1.x or 2.x files for the converter (config.dat, accounts.bal,
// debits.dat, credits.dat, debits.idx split at "\n@@\n"): it converts them (version 1.x when
// the first byte is even, else 2.x) and reassigns the account numbers, ending through its own
// screens whatever the files hold.
#include "convert/converter.h"
#include "fuzz_support.h"

namespace {

constexpr const char* kNames[] = {"config.dat", "accounts.bal", "debits.dat", "credits.dat",
                                  "debits.idx"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pk;
  if (size == 0) return 0;
  const bool version_2 = data[0] & 1;
  const std::vector<std::string> parts = fuzz::Parts(fuzz::Bytes(data + 1, size - 1), 5);
  fuzz::Folder folder;
  for (size_t i = 0; i < parts.size(); ++i)
    if (!parts[i].empty()) folder.Write(kNames[i], parts[i]);
  fuzz::UnflushedFileSystem file_system;
  Files files(file_system, folder.dir());
  Screen screen;
  ScriptedConsole console;
  if (version_2) console.Press(Extended(key::kDown));
  console.Press(Plain(key::kEnter));
  console.Type("6");
  console.Press({Plain(key::kEnter), Plain(key::kEnter), Plain(key::kEnter)});
  // "Reassign Account #'s": account 1 becomes 2.
  console.Press({Extended(key::kDown), Extended(key::kDown), Plain(key::kEnter)});
  console.Type("2");
  console.Press({Plain(key::kEnter), Plain(key::kEnter), Plain(key::kEnter)});
  std::string farewell;
  fuzz::Accepted([&] { convert::RunConverter(screen, console, files, farewell); });
  return 0;
}
