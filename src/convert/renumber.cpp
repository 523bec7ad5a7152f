// "Reassign Account #'s": new numbers for the accounts of the old configuration, carried into
// debits.dat and debits.idx.
//
// Both files are renumbered in memory and written complete under temporary names before
// config.dat is marked with "X"; only then are they renamed over the old ones. A damaged file
// or a full disk therefore leaves everything as it was and the renumbering can be done again,
// and the numbers are never applied twice.

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "basic/numbers.h"
#include "basic/text.h"
#include "convert/config_files.h"
#include "convert/month_index.h"
#include "convert/operations.h"
#include "convert/records.h"
#include "convert/screens.h"
#include "platform/color_slots.h"

namespace pk::convert {

namespace {

constexpr int kFieldColumn = 47;

// The field text of a new number: no leading blank, two characters.
std::string FieldText(int number) {
  return FitField(PlainTextBare(static_cast<float>(number)), 2);
}

// The first line of the first pair of lines (in order) holding the same number.
std::optional<int> FirstDuplicate(const std::array<int, kOldAccounts + 1>& numbers, int lines) {
  for (int a = 1; a <= lines; ++a) {
    for (int b = a + 1; b <= lines; ++b) {
      if (numbers[a] == numbers[b]) return a;
    }
  }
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

void SaveRenumbering(Converter& cv, ConverterConfig config,
                     const std::array<int, kOldAccounts + 1>& numbers, int lines) {
  Files& files = cv.files;
  RenumberTable table{};
  for (int i = 1; i <= lines; ++i) table[static_cast<size_t>(i)] = static_cast<int16_t>(numbers[i]);
  table[40] = 40;
  table[99] = 99;

  const bool have_debits = files.Exists("debits.dat");
  const bool have_index = files.Exists("debits.idx");
  std::string debits;
  if (have_debits) debits = RenumberRecords(files.ReadAll("debits.dat", kMaxFileSize), table);
  std::optional<MonthIndex> index;
  if (have_index) {
    index = MonthIndex::Parse(files.ReadAll("debits.idx"), kDebitIndexSize);
    for (IndexEntry& e : index->entries()) e.account_key = RenumberAccountKey(e.account_key, table);
  }

  {
    // The records, the index and config.dat are renumbered together or not at all.
    FileAction action(files);
    if (have_debits) files.WriteAll("ndebits.dat", debits);
    if (have_index) files.WriteAll("ndebits.idx", index->Format());
    config.VersionMark = "X";
    config.Trailing1 = 0;
    config.Trailing2 = 0;
    files.WriteAll("config.dat", FormatOldConfig(config));
    if (have_debits) files.Rename("ndebits.dat", "debits.dat");
    if (have_index) files.Rename("ndebits.idx", "debits.idx");
  }
  if (!have_index) ShowConverterMessage(cv, "DEBITS.IDX file does not exist!");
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
  std::array<int, kOldAccounts + 1> numbers{};
  for (int i = 1; i <= lines; ++i) {
    numbers[i] = i;
    cv.screen.PrintAt(top + i, 33, FitField(config.AccountName[i], 10) + " = " + PlainTextInt(i));
  }

  auto save = [&] {
    const SavedRect under_notice = cv.screen.Save(11, 35, 14, 47);
    ShowWorkingNotice(cv);
    SaveRenumbering(cv, config, numbers, lines);
    cv.screen.Restore(under_notice);
  };

  int line = 1;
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
    const int row = top + line;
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
    numbers[line] = value;
    if (k.code == key::kF10) {
      if (const std::optional<int> duplicate = FirstDuplicate(numbers, lines)) {
        ShowConverterMessage(cv, "Duplicate Acct. #'s Found!");
        line = *duplicate;
        text = FieldText(numbers[line]);
        continue;
      }
      save();
      break;
    }
    line = k.code == key::kUp ? std::max(1, line - 1) : std::min(lines, line + 1);
    text = FieldText(numbers[line]);
  }
  cv.screen.Restore(saved);
}

}  // namespace pk::convert
