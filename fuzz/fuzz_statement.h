// What the statement fuzz targets share: a reader either gives entries that the import can
// queue as they are, or refuses the statement with a StatementError; nothing else escapes.
#pragma once

#include <algorithm>

#include "fuzz_support.h"
#include "import/statement.h"
#include "import/statement_text.h"

namespace pk::fuzz {

inline bool SoundText(const std::string& text, size_t limit) {
  return text.size() <= limit && std::none_of(text.begin(), text.end(), [](char c) {
           return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
         });
}

template <typename Read>
int FuzzStatement(const uint8_t* data, size_t size, Read read) {
  const std::string bytes = Bytes(data, size);
  import::Statement statement;
  try {
    statement = read(bytes);
  } catch (const import::StatementError&) {
    return 0;
  }
  Require(statement.size() <= import::kMaxEntries, "entries within their bound");
  for (const import::StatementEntry& e : statement) {
    Require(import::ValidDate(e.year, e.month, e.day), "every entry has a calendar date");
    Require(SoundText(e.payee, import::kMaxTextBytes) && SoundText(e.memo, import::kMaxTextBytes),
            "payee and memo are code page 437 text within their bound");
    Require(SoundText(e.check_number, import::kMaxIdBytes) && SoundText(e.id, import::kMaxIdBytes),
            "check number and id within their bound");
    Require(e.cents > -1'000'000'000'000'00LL && e.cents < 1'000'000'000'000'00LL,
            "amounts within their bound");
  }
  return 0;
}

}  // namespace pk::fuzz
