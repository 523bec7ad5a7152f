// What the debit listings and the credits listing share: the page buffer handed to the edit
// screens, and the 78-column list line with its column header and end-of-file line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "budget/files/transaction_record.h"
#include "budget/ui/program.h"

namespace pk {

constexpr int kPageRows = 15;     // entries on one page
constexpr int kFirstListRow = 6;  // screen row of page row 0
constexpr int kLastListRow = kFirstListRow + kPageRows - 1;

// One entry as shown on a page: its texts as stored, blank-padded.
struct PageRow {
  std::string id;       // 4
  std::string date;     // 6
  std::string payee;    // 25: payee, or "from" for a credit
  std::string item;     // 18
  std::string account;  // 2: account, or income number for a credit
  std::string amount;   // 8
};
PageRow PageRowOf(const TransactionRecord& record);

// The page on screen, handed to the edit screens.
struct ListPage {
  std::array<PageRow, kPageRows> rows{};
  std::array<int32_t, kPageRows> records{};  // record number of each row in its .dat file
  // The index entry of the last row after a full page, or count + 1 when the entries ended on
  // the page. The edit screens leave the number of the entry they changed in it.
  int last_entry = 0;
};

// The entry line (78 characters, longer only when an amount overflows its field).
std::string ListLine(const PageRow& row);
// The column header; payee_heading fills the payee column ("          Payee" or
// "           From").
std::string ListHeaderLine(std::string_view payee_heading);
std::string EndOfFileLine();

constexpr std::string_view kPayeeHeading = "          Payee";
constexpr std::string_view kFromHeading = "           From";

// Printing from column 2 in the listing colours.
void PrintListHeader(Program& program, std::string_view payee_heading);
void SetEntryLineColours(Program& program);  // ColorC(2) on ColorA(1)
void PrintEntryLine(Program& program, int screen_row, const PageRow& row);
// The entry line in the colours in force (the edit screens' highlight).
void PrintListLine(Program& program, int screen_row, const PageRow& row);
void PrintEndOfFileLine(Program& program, int screen_row, std::string_view line);
void PrintEndOfFileLine(Program& program, int screen_row);
// Blanks the page area (rows 6-20, columns 2-79) in the list window's attribute.
void BlankListPage(Program& program);

}  // namespace pk
