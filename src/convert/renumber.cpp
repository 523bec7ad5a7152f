// "Reassign Account #'s": new numbers for the accounts of the old configuration, carried into
// debits.dat and debits.idx.
//
// The accounts change numbers among themselves: each shown account takes a number of another
// shown one (1 to the number shown), so that the budget program, which lists accounts 1 to
// its count of named ones, still shows every account. Each account's name, type and budget,
// its balance and its memorized entry go with it in every file that holds them (config.dat,
// accounts.bal, and once converted $config.dat, $account.bal and $account.inf), so that no
// entry lands under another account's name; numbers not shown keep their number everywhere.
// The DOS program renumbered the entries only, left the accounts at their old numbers, and
// gave numbers not shown 0 in the index (a debit read as a month-begin marker). The marked
// config.dat ("X", trailing 0s) is as it wrote it. Credits hold incomes, not accounts, and stay.
//
// Every file is renumbered in memory first and then written in one action: a damaged file or a
// full disk leaves everything as it was and the renumbering can be done again, and the numbers
// are never applied twice.

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "basic/csv_text.h"
#include "basic/error.h"
#include "basic/numbers.h"
#include "basic/text.h"
#include "convert/balance_files.h"
#include "convert/config_files.h"
#include "convert/month_index.h"
#include "convert/operations.h"
#include "convert/records.h"
#include "convert/screens.h"
#include "platform/color_slots.h"

namespace pk::convert {

namespace {

constexpr int kFieldColumn = 47;

// The new account number of each line 1..kOldAccounts.
using Numbers = std::array<size_t, kOldAccounts + 1>;

// The field text of a new number: no leading blank, two characters.
std::string FieldText(size_t number) {
  return FitField(PlainTextBare(static_cast<float>(number)), 2);
}

// The first line of the first pair of lines (in order) holding the same number.
std::optional<size_t> FirstDuplicate(const Numbers& numbers, size_t lines) {
  for (size_t a = 1; a <= lines; ++a) {
    for (size_t b = a + 1; b <= lines; ++b) {
      if (numbers[a] == numbers[b]) return a;
    }
  }
  return std::nullopt;
}

// The first line whose new number is beyond the lines shown.
std::optional<size_t> FirstBeyond(const Numbers& numbers, size_t lines) {
  for (size_t a = 1; a <= lines; ++a)
    if (numbers[a] > lines) return a;
  return std::nullopt;
}

void ShowWorkingNotice(Converter& cv) {
  cv.screen.Frame(11, 35, 14, 47, kWhiteOnRedAttr);
  cv.screen.BlankRect(12, 36, 13, 46, kWhiteOnRedAttr);
  cv.Color(15, 4);
  cv.screen.PrintAt(12, 37, "Working!");
  cv.screen.PrintAt(13, 37, "Wait....");
}

std::string RenumberRecords(std::string data, const RenumberTable& table) {
  const size_t n = data.size() / kRecordLength;
  for (size_t j = 0; j < n; ++j) {
    data.replace(j * kRecordLength, kRecordLength,
                 RenumberDebit(data.substr(j * kRecordLength, kRecordLength), table));
  }
  return data;
}

// Puts what account i holds at its new number, for each shown account.
template <typename Slots>
void MoveSlots(Slots& slots, const Numbers& numbers, size_t lines) {
  const Slots old = slots;
  for (size_t i = 1; i <= lines; ++i) slots[numbers[i]] = old[i];
}

void MoveAccounts(ConverterConfig& config, const Numbers& numbers, size_t lines) {
  MoveSlots(config.AccountName, numbers, lines);
  MoveSlots(config.AccountType, numbers, lines);
  MoveSlots(config.AccountBudget, numbers, lines);
}

// A balances file of `accounts` balances, the Expendable balance and, in $account.bal, the
// begun month, with the shown accounts' balances moved to their new numbers.
std::string MoveBalances(std::string data, size_t accounts, bool with_month, const Numbers& numbers,
                         size_t lines) {
  CsvReader in(std::move(data));
  std::array<float, kAccounts + 1> balance{};
  for (size_t i = 1; i <= accounts; ++i) balance[i] = in.Single();
  const float expendable = in.Single();
  const int16_t month = with_month ? in.Integer() : 0;
  MoveSlots(balance, numbers, lines);
  CsvWriter out;
  for (size_t i = 1; i <= accounts; ++i) out.Single(balance[i]);
  out.Single(expendable);
  if (with_month) out.Integer(month);
  return out.data();
}

// $account.inf: three lines per account 1..39, then the incomes'; the shown accounts' lines
// move to their new numbers.
std::string MoveMemos(const std::string& data, const Numbers& numbers, size_t lines) {
  std::vector<std::string> items;
  size_t at = 0;
  while (at < data.size()) {
    const size_t end = data.find("\r\n", at);
    if (end == std::string::npos) {
      items.push_back(data.substr(at));
      break;
    }
    items.push_back(data.substr(at, end - at));
    at = end + 2;
  }
  if (items.size() < 3 * kAccounts) throw BasicError(err::kInputPastEnd, "$account.inf: too short");
  const std::vector<std::string> old = items;
  for (size_t i = 1; i <= lines; ++i)
    for (size_t k = 0; k < 3; ++k) items[3 * (numbers[i] - 1) + k] = old[3 * (i - 1) + k];
  std::string out;
  for (size_t n = 0; n < items.size(); ++n)
    out += items[n] + (n + 1 < items.size() || data.ends_with("\r\n") ? "\r\n" : "");
  return out;
}

// The files the renumbering changed, for the notice that ends it.
struct Renumbered {
  std::vector<std::string> changed;
};

Renumbered SaveRenumbering(Converter& cv, ConverterConfig config, const Numbers& numbers,
                           size_t lines) {
  Files& files = cv.files;
  RenumberTable table;
  table.fill(kKeepsNumber);
  for (size_t i = 1; i <= lines; ++i) table[i] = static_cast<int16_t>(numbers[i]);

  const bool have_debits = files.Exists("debits.dat");
  const bool have_index = files.Exists("debits.idx");
  std::string debits;
  if (have_debits) debits = RenumberRecords(files.ReadAll("debits.dat", kMaxFileSize), table);
  std::optional<MonthIndex> index;
  if (have_index) {
    index = MonthIndex::Parse(files.ReadAll("debits.idx"), kDebitIndexSize);
    for (IndexEntry& e : index->entries()) e.account_key = RenumberAccountKey(e.account_key, table);
  }
  MoveAccounts(config, numbers, lines);
  config.VersionMark = "X";
  config.Trailing1 = 0;
  config.Trailing2 = 0;
  // The accounts' own files; with the numbers unchanged only the entries are rewritten and
  // config.dat marked.
  std::vector<std::pair<std::string, std::string>> written;  // name, bytes
  bool moves = false;
  for (size_t i = 1; i <= lines; ++i) moves |= numbers[i] != i;
  if (moves) {
    if (files.Exists("accounts.bal"))
      written.emplace_back("accounts.bal", MoveBalances(files.ReadAll("accounts.bal"), kOldAccounts,
                                                        false, numbers, lines));
    if (files.Exists("$config.dat")) {
      ConverterConfig converted = ReadConfig(files.ReadAll("$config.dat"));
      MoveAccounts(converted, numbers, lines);
      written.emplace_back("$config.dat", FormatConfig(converted));
    }
    if (files.Exists("$account.bal"))
      written.emplace_back("$account.bal", MoveBalances(files.ReadAll("$account.bal"), kAccounts,
                                                        true, numbers, lines));
    if (files.Exists("$account.inf"))
      written.emplace_back("$account.inf",
                           MoveMemos(files.ReadAll("$account.inf"), numbers, lines));
  }

  Renumbered result;
  {
    // Every file is renumbered together or not at all.
    FileAction action(files);
    if (have_debits) files.WriteAll("ndebits.dat", debits);
    if (have_index) files.WriteAll("ndebits.idx", index->Format());
    files.WriteAll("config.dat", FormatOldConfig(config));
    for (const auto& [name, bytes] : written) files.WriteAll(name, bytes);
    if (have_debits) files.Rename("ndebits.dat", "debits.dat");
    if (have_index) files.Rename("ndebits.idx", "debits.idx");
  }
  if (have_debits) result.changed.emplace_back("debits.dat");
  if (have_index) result.changed.emplace_back("debits.idx");
  result.changed.emplace_back("config.dat");
  for (const auto& [name, bytes] : written) result.changed.push_back(name);
  if (!have_index) ShowConverterMessage(cv, "DEBITS.IDX file does not exist!");
  return result;
}

// What the renumbering changed, and that the credits keep theirs, until a key.
void ShowRenumbered(Converter& cv, const Renumbered& renumbered) {
  constexpr size_t kWidth = 38;
  const SavedRect saved = cv.screen.Save(7, 20, 17, 61);
  const ColorScheme& c = cv.colors;
  cv.screen.Frame(7, 20, 16, 61, c.BoxAttr[box_attr::kAlert]);
  cv.screen.BlankRect(8, 21, 15, 60, c.BoxAttr[box_attr::kAlert]);
  cv.Color(c.ColorC[color_c::kBright], c.ColorA[color_a::kWarningBack]);
  std::vector<std::string> lines(1);
  for (size_t n = 0; n < renumbered.changed.size(); ++n) {
    const std::string piece =
        renumbered.changed[n] + (n + 1 < renumbered.changed.size() ? "," : ".");
    if (!lines.back().empty() && lines.back().size() + 1 + piece.size() > kWidth)
      lines.emplace_back();
    lines.back() += (lines.back().empty() ? "" : " ") + piece;
  }
  cv.screen.PrintAt(8, 22, "The accounts, with their entries,");
  cv.screen.PrintAt(9, 22, "have their new numbers in:");
  for (size_t n = 0; n < lines.size() && n < 3; ++n)
    cv.screen.PrintAt(10 + static_cast<int>(n), 22, lines[n]);
  cv.screen.PrintAt(13, 22, "Unchanged: credits.dat, credits.idx");
  cv.screen.PrintAt(15, 29, "Press any key for Menu.");
  cv.console.GetKey();
  cv.screen.Restore(saved);
}

}  // namespace

void ReassignAccounts(Converter& cv) {
  const ConverterConfig config = ReadOldConfig(cv.files.ReadAll("config.dat"));
  if (config.VersionMark == "X") {
    return ShowConverterMessage(cv, "#'s have already been reassigned!");
  }
  ShowFooter(cv, " Make Changes and Press <F10> to Save  -  <ESC> to Cancel ");

  const int named = std::max<int>(config.AccountCount, 0);
  int lines, top, bottom;
  if (named < 20) {
    lines = named;
    top = RoundToInt(11 - named / 2.0);
    bottom = top + named + 1;
  } else {
    lines = kOldAccounts;
    top = 2;
    bottom = 22;
  }

  const ColorScheme& c = cv.colors;
  const SavedRect saved = cv.screen.Save(top, 29, bottom + 1, 50);
  cv.screen.Frame(top, 31, bottom, 50, c.BoxAttr[box_attr::kConfigList]);
  cv.screen.BlankRect(top + 1, 32, bottom - 1, 49, c.BoxAttr[box_attr::kConfigList]);
  cv.Color(c.ColorC[color_c::kBright], c.ColorA[color_a::kHighlightBack]);
  cv.screen.PrintAt(top, 35, "[ Accounts ]");
  cv.Color(c.ColorB[color_b::kListLine], c.ColorA[color_a::kHighlightBack]);
  const auto count = static_cast<size_t>(lines);  // 0..kOldAccounts
  Numbers numbers{};
  for (size_t i = 1; i <= count; ++i) {
    numbers[i] = i;
    const int row = top + static_cast<int>(i);  // i is at most kOldAccounts
    cv.screen.PrintAt(
        row, 33, FitField(config.AccountName[i], 10) + " = " + PlainTextInt(static_cast<long>(i)));
  }

  auto save = [&] {
    const SavedRect under_notice = cv.screen.Save(11, 35, 14, 47);
    ShowWorkingNotice(cv);
    const Renumbered renumbered = SaveRenumbering(cv, config, numbers, count);
    cv.screen.Restore(under_notice);
    ShowRenumbered(cv, renumbered);
  };

  size_t line = 1;
  std::string text = FieldText(numbers[line]);
  for (;;) {
    if (lines == 0) {  // nothing to renumber: only F10 and Esc mean anything
      const Key k = cv.console.GetKey();
      if (k.code == key::kEsc && !k.extended) break;
      if (k.code == key::kF10 && k.extended) {
        save();
        break;
      }
      continue;
    }
    const int row = top + static_cast<int>(line);  // line is at most kOldAccounts
    const Key k = cv.editor.Edit(text, row, kFieldColumn, c.BoxAttr[box_attr::kField],
                                 edit_mode::kNumberChars + edit_mode::kExitOnExtended);
    if (k.code == key::kEsc && !k.extended) break;
    const int value = RoundToInt(NumericValue(text));
    if (value < 1 || value > kAccounts) {
      text = "  ";
      continue;
    }
    cv.Color(c.ColorB[color_b::kListLine], c.ColorA[color_a::kHighlightBack]);
    cv.screen.PrintAt(row, kFieldColumn, text);
    numbers[line] = static_cast<size_t>(value);  // 1..kAccounts
    if (k.code == key::kF10) {
      if (const std::optional<size_t> duplicate = FirstDuplicate(numbers, count)) {
        ShowConverterMessage(cv, "Duplicate Acct. #'s Found!");
        line = *duplicate;
        text = FieldText(numbers[line]);
        continue;
      }
      // A number beyond those shown would put the account where the budget program, which
      // lists accounts 1 to its count of named ones, never shows it.
      if (const std::optional<size_t> beyond = FirstBeyond(numbers, count)) {
        const std::string highest = PlainTextBare(static_cast<float>(lines));
        ShowConverterMessage(cv, "Use Acct. #'s 1 to " + highest + " only!");
        line = *beyond;
        text = FieldText(numbers[line]);
        continue;
      }
      save();
      break;
    }
    line = k.code == key::kUp ? std::max<size_t>(1, line - 1) : std::min(count, line + 1);
    text = FieldText(numbers[line]);
  }
  cv.screen.Restore(saved);
}

}  // namespace pk::convert
