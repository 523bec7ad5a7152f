// What the statement fuzz targets share: a reader either gives entries that the import can
// queue as they are, with what it found beside them (accounts, entries left out, lines
// skipped, counts) consistent with them, or refuses the statement with a StatementError;
// nothing else escapes. The account to read is picked from the input's last byte, as
// --account would.
#pragma once

#include <algorithm>

#include "fuzz_support.h"
#include "import/statement.h"
#include "import/statement_file.h"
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
    // Every account the statement names (and, with its last digit, one that may not be there)
    // can be chosen; the entries kept are that account's.
    std::string wanted;
    if (size > 0 && (data[size - 1] & 1) && !statement.accounts.empty())
      wanted = statement.accounts[data[size - 1] % statement.accounts.size()].id;
    if (size > 0 && (data[size - 1] & 2)) wanted += "4";
    const size_t read_count = statement.size();
    statement = import::OneAccount(std::move(statement), wanted);
    Require(statement.size() <= read_count, "choosing an account adds no entry");
    if (!wanted.empty() && !statement.empty()) {
      const std::string& kept = statement.front().account;
      Require(std::any_of(statement.accounts.begin(), statement.accounts.end(),
                          [&](const import::StatementAccount& a) { return a.id == kept; }),
              "the account chosen is one the statement names");
      for (const import::StatementEntry& e : statement)
        Require(e.account == kept, "the entries kept are of the account chosen");
    }
  } catch (const import::StatementError&) {
    return 0;
  }
  Require(statement.size() <= import::kMaxEntries, "entries within their bound");
  Require(statement.left_out.size() + statement.skipped.size() <= import::kMaxEntries,
          "entries left out and lines skipped within their bound");
  Require(statement.rounded == static_cast<size_t>(std::count_if(
                                   statement.begin(), statement.end(),
                                   [](const import::StatementEntry& e) { return e.rounded; })),
          "the count of rounded amounts is the entries'");
  if (statement.closing_balance)
    Require(statement.closing_balance->cents > -1'000'000'000'000'00LL &&
                statement.closing_balance->cents < 1'000'000'000'000'00LL,
            "a closing balance within the bound of amounts");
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
