// Bank profiles: a profile that reads is written back (as --save-profile writes it) to the
// same options, and what is written reads again to the same bytes.
#include "fuzz_support.h"
#include "import/bank_profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pk::import;
  std::vector<ProfileLine> lines;
  try {
    lines = ParseProfile(pk::fuzz::Bytes(data, size));
  } catch (const ProfileError&) {
    return 0;
  }
  std::vector<std::string> args;
  for (const ProfileLine& l : lines) args.insert(args.end(), l.words.begin(), l.words.end());
  const std::string written = ProfileBytes("fuzz", args);
  const std::vector<ProfileLine> again = ParseProfile(written);
  pk::fuzz::Require(again.size() == lines.size(), "a profile read back holds as many options");
  for (size_t i = 0; i < lines.size() && i < again.size(); ++i)
    pk::fuzz::Require(again[i].words == lines[i].words,
                      "a profile read back holds the same options");
  std::vector<std::string> args_again;
  for (const ProfileLine& l : again)
    args_again.insert(args_again.end(), l.words.begin(), l.words.end());
  pk::fuzz::Require(ProfileBytes("fuzz", args_again) == written,
                    "a profile written again is the same bytes");
  return 0;
}
