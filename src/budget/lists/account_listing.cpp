#include "budget/lists/account_listing.h"

#include "basic/amount_format.h"
#include "basic/error.h"
#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/files/file_names.h"
#include "budget/files/transaction_record.h"
#include "budget/lists/list_line.h"
#include "budget/ui/common_screens.h"
#include "platform/color_slots.h"
#include "platform/field_editor.h"

namespace pk {

namespace {

constexpr std::string_view kNextPageFooter = " Press Any Key For Next Page      <ESC> to Exit ";
constexpr std::string_view kMissing = "DEBITS.DAT file does not exist!";

int CheckedDebitCount(const State& s) {
  return static_cast<int>(s.DebitIndex.CheckedCount());
}

// `entry` is a place in the index, not a record number, so the listings come in index order and
// not in file order.
TransactionRecord ReadEntry(const State& s, const RecordFile& debits, int entry) {
  return TransactionRecord::Parse(debits.Read(s.DebitIndex[entry].record));
}

// The end of a page: Esc, or the last page, ends the listing; any other key blanks the page
// for the next one.
bool NextPage(Program& program, bool ended) {
  // The key is read before `ended` is looked at, so that the last page stays on the screen until a
  // key is pressed.
  const Key k = program.console.GetKey();
  if (ended || k.code == key::kEsc) return false;
  BlankListPage(program);
  return true;
}

bool SameAt(std::string_view field, size_t at, std::string_view text) {
  return field.substr(at, text.size()) == text;
}

// Start positions 1 to width + 1 - L of a field of `width` characters.
bool FoundIn(std::string_view field, size_t width, const std::string (&forms)[3]) {
  // The three forms are equally long, so the first gives the length for all. Four characters in a
  // field of 25 are tried at offsets 0 to 21.
  const size_t length = forms[0].size();
  const std::string padded = FitField(field, width);
  for (size_t at = 0; at + length <= width; ++at)
    for (const std::string& form : forms)
      if (SameAt(padded, at, form)) return true;
  return false;
}

}  // namespace

bool MatchesSearch(std::string_view payee, std::string_view item, std::string_view text) {
  const std::string typed = TrimRight(text);
  // An empty text would match at every position, so it is turned away here.
  if (typed.empty()) return false;
  const std::string lower = ToLower(typed);
  // "CAR WASH" is looked for as "CAR WASH", "car wash" and "Car wash"; a payee written "Car Wash"
  // is not found.
  const std::string forms[3] = {typed, lower, typed.substr(0, 1) + lower.substr(1)};
  return FoundIn(payee, 25, forms) || FoundIn(item, 18, forms);
}

void DebitsToAccount(Program& program, int& account) {
  const State& s = program.state;
  CheckedAccountNumber(account);
  if (!program.files.Exists(kDebitsFile)) {
    ShowMessage(program, std::string(kMissing));
    return;
  }
  RecordFile debits = program.files.OpenRecords(kDebitsFile, kRecordLength);
  PrintListHeader(program, kPayeeHeading);
  const std::string name =
      account == kExpendable ? std::string("Expendable") : TrimRight(s.Account(account).name);
  ShowFooter(program, kNextPageFooter);
  ShowTitle(program, " List of all Debits to \"" + name + "\" Account ");

  int entry = 1;
  int rows = 0;
  float total = 0;
  for (;;) {
    const int count = CheckedDebitCount(s);
    bool ended = false;
    for (;;) {
      if (entry > count) {
        ended = true;
        break;
      }
      if (rows >= kPageRows) break;
      if (s.DebitIndex[entry].account_key % 100 == account) {
        const TransactionRecord record = ReadEntry(s, debits, entry);
        PrintEntryLine(program, kFirstListRow + rows, PageRowOf(record));
        total = static_cast<float>(double{total} + NumericValue(record.amount));
        ++rows;
      }
      ++entry;
    }
    if (ended) {
      const std::string line =
          EndOfFileLine().substr(0, 62) + "Total:" + FormatAmount("$$####.##", total) + " ";
      PrintEndOfFileLine(program, kFirstListRow + rows, line);
    }
    rows = 0;
    if (!NextPage(program, ended)) return;
  }
}

void SearchPrompt(Program& program, int& selector, std::string& text) {
  const State& s = program.state;
  Screen& screen = program.screen;
  // Both results are set before the prompt, so that a cancel leaves the blank text, for which
  // TextSearch does nothing.
  text = std::string(10, ' ');
  selector = -1;
  ScreenKeeper keeper(screen);
  screen.Frame(11, 41, 13, 66, s.BoxAttr[box_attr::kForm]);
  screen.BlankRect(12, 42, 12, 65, s.BoxAttr[box_attr::kForm]);
  screen.Color(s.ColorC[color_c::kBright], s.ColorA[color_a::kLabelBack]);
  screen.PrintAt(12, 43, "Search For: ");
  std::string field(10, ' ');
  screen.Color(s.ColorA[color_a::kDesktop], s.ColorB[color_b::kNormal]);
  screen.PrintAt(12, 55, field);
  ShowFooter(program, " Enter Text to Search For and List ");
  const Key k = program.editor.Edit(field, 12, 55, s.BoxAttr[box_attr::kField],
                                    edit_mode::kUpper + edit_mode::kExitOnExtended);
  // Only a plain Esc cancels; an extended key that happens to have the same code still accepts the
  // text.
  if (k.extended || k.code != key::kEsc) text = field;
}

void TextSearch(Program& program, const std::string& text) {
  const State& s = program.state;
  Screen& screen = program.screen;
  if (IsBlank(text)) return;
  const std::string typed = TrimRight(text);
  if (!program.files.Exists(kDebitsFile)) {
    ShowMessage(program, std::string(kMissing));
    return;
  }
  screen.Color(s.ColorC[color_c::kBright], s.ColorA[color_a::kDesktop]);
  screen.PrintAt(7, 32, "Searching......");
  RecordFile debits = program.files.OpenRecords(kDebitsFile, kRecordLength);
  PrintListHeader(program, kPayeeHeading);
  ShowFooter(program, " Press Any Key To Stop Search ");
  ShowTitle(program, " List of all Transactions Matching \"" + typed + "\" ");

  int entry = 1;
  int rows = 0;
  bool found = false;
  for (;;) {
    const int count = CheckedDebitCount(s);
    bool ended = false;
    for (;;) {
      if (entry > count) {
        ended = true;
        break;
      }
      if (rows >= kPageRows) break;
      const TransactionRecord record = ReadEntry(s, debits, entry);
      if (MatchesSearch(record.payee, record.item, typed)) {
        found = true;
        PrintEntryLine(program, kFirstListRow + rows, PageRowOf(record));
        ++rows;
      } else if (program.console.KeyWaiting()) {
        // A key stops the scan; the key itself is dropped.
        program.console.FlushKeys();
        // Leaves at once, without an end line and without the wait for a key that closes a page.
        return;
      }
      ++entry;
    }
    if (ended && found) PrintEndOfFileLine(program, kFirstListRow + rows);
    // Nothing found here means that the index is at its end, since the scan otherwise stops only
    // on a page full of matches.
    if (!found) {
      screen.Color(s.ColorC[color_c::kBright], s.ColorA[color_a::kDesktop]);
      screen.PrintAt(7, 27, "\"" + typed + "\" could not be found.");
    }
    rows = 0;
    ShowFooter(program, kNextPageFooter);
    if (!NextPage(program, ended)) return;
  }
}

}  // namespace pk
