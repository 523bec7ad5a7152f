#include "budget/lists/page_browser.h"

#include "budget/files/file_names.h"
#include "budget/ui/common_screens.h"

namespace pk {

namespace {

// The index being browsed: entries 1..count of DebitIndex or CreditIndex.
struct IndexView {
  const IndexEntry* first;  // entry 1
  int count;
};

IndexView ViewOf(const State& s, bool credits) {
  const MonthIndex& index = credits ? s.CreditIndex : s.DebitIndex;
  return {index.used().data(), static_cast<int>(index.used().size())};
}

int MonthOfKey(int code) {
  if (code >= '1' && code <= '9') return code - '0';
  if (code >= 'A' && code <= 'C') return code - 'A' + 10;
  if (code >= 'a' && code <= 'c') return code - 'a' + 10;
  return 0;
}

// Step 4: the page from top entry `top` (brought into range first).
void ShowPage(Program& program, const IndexView& index, const RecordFile& file, int& top,
              ListPage& page) {
  for (int r = 0; r < kPageRows; ++r) {
    if (top > index.count - 14) top = index.count - 14;
    if (top < 1) top = 1;
    const int e = top + r;
    page.last_entry = e;
    if (e > index.count) {
      PrintEndOfFileLine(program, kFirstListRow + r);
      return;
    }
    const int16_t record = index.first[e - 1].record;
    const auto row = static_cast<size_t>(r);  // 0..kPageRows - 1
    page.rows[row] = PageRowOf(TransactionRecord::Parse(file.Read(record)));
    page.records[row] = record;
    PrintEntryLine(program, kFirstListRow + r, page.rows[row]);
  }
}

}  // namespace

bool MonthJump(const IndexEntry* first_entry, int count, int code, int& top) {
  const int month = MonthOfKey(code);
  if (month == 0) return false;
  // Used when no entry is late enough; it may be below 1 until ShowPage corrects it.
  top = count - 14;
  for (int e = 1; e <= count; ++e) {
    // Relies on the index being in date order. Key 3 looks for 300 or more, so with date keys 215,
    // 228 and 402 it lands on 402.
    if (first_entry[e - 1].date_key >= month * 100) {
      top = e;
      break;
    }
  }
  return true;
}

void BrowsePages(Program& program, const BrowserSetup& setup) {
  const std::string_view file_name = setup.credits ? kCreditsFile : kDebitsFile;
  if (!program.files.Exists(file_name)) {
    ShowMessage(program, std::string(setup.missing_message));
    return;
  }
  RecordFile file = program.files.OpenRecords(file_name, kRecordLength);
  PrintListHeader(program, setup.payee_heading);
  ShowFooter(program, setup.footer);
  ShowTitle(program, setup.title);
  const auto redraw_lines = [&](std::string_view title) {
    ShowFooter(program, setup.footer);
    ShowTitle(program, title);
  };

  ListPage page;
  int top = ViewOf(program.state, setup.credits).count - 14;
  for (;;) {
    // Taken again on each pass because an edit can change the entry count.
    const IndexView index = ViewOf(program.state, setup.credits);
    ShowPage(program, index, file, top, page);
    for (bool wait = true; wait;) {
      const int code = program.console.GetKey().code;
      wait = false;
      switch (code) {
        case key::kEsc:
          return;
        case key::kF5:
          if (index.count > 0 && setup.edit) setup.edit(page, file);
          redraw_lines(setup.title_after_edit);
          break;
        case key::kHome:
          top = 1;
          break;
        case key::kPgUp:
          top -= kPageRows;
          break;
        case key::kEnd:
          top = index.count - 14;
          break;
        case key::kPgDn:
          top += kPageRows;
          break;
        default:
          // This continue skips the redraw below, and since wait is false it also ends the key
          // loop, so the new page is shown.
          if (MonthJump(index.first, index.count, code, top)) continue;
          wait = true;  // any other key: wait for the next one
          continue;
      }
      if (code != key::kF5 && setup.redraw_after_move) redraw_lines(setup.title);
    }
  }
}

}  // namespace pk
