#include "export/csv_export.h"

#include <initializer_list>
#include <string_view>

#include "basic/text.h"
#include "export/text_out.h"

namespace pk {

namespace {

// A text that a spreadsheet would take for a formula (=, +, -, @ first, or a tab or CR) gets
// an apostrophe in front, the usual guard: payees and items may come from a bank's statement.
std::string Text(const std::string& text) {
  if (!text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos)
    return "'" + text;
  return text;
}

// Quotes a field only where needed and doubles the quotes inside it: 3" pipe, cut becomes "3""
// pipe, cut".
std::string Field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// An empty field still gets its comma, so later values stay under their headings.
void Row(std::string& out, std::initializer_list<std::string> fields) {
  bool first = true;
  for (const std::string& field : fields) {
    if (!first) out += ',';
    out += Field(field);
    first = false;
  }
  out += "\r\n";
}

// Whether a row is money that came in or went out: a deposit or a debit. The rest moves
// money between envelopes (a transfer), notes what a deposit did to Expendable (a surplus,
// shortfall or correction) or states a balance (carried, month begun): summing those as well
// would count the same dollars twice.
bool Counts(EntryKind kind) {
  return kind == EntryKind::kDebit || kind == EntryKind::kCredit;
}

// Zero stands for no account and leaves the cell empty.
std::string Number(int n) {
  return n == 0 ? std::string() : std::to_string(n);
}

}  // namespace

std::string EntriesCsv(const Ledger& ledger, int year) {
  const State& s = ledger.folder->state;
  std::string out;
  out.reserve(128 * (ledger.entries.size() + 1));
  Row(out, {"Kind", "Date", "ID No.", "Payee or From", "Item", "Amount", "Account", "Account Name",
            "To Account", "To Account Name", "Counts"});
  for (const Entry& e : ledger.entries) {
    const bool income = e.kind == EntryKind::kCredit;
    const std::string name = e.account == 0 ? std::string()
                             : income       ? IncomeLabel(s, e.account)
                                            : AccountLabel(s, e.account);
    const std::string to_name = e.receiving == 0 ? std::string() : AccountLabel(s, e.receiving);
    Row(out, {KindName(e.kind), IsoDate(year, e.month, e.day), Text(Utf8(e.id)),
              Text(Utf8(e.payee)), Text(Utf8(e.item)), Decimal(e.cents), Number(e.account),
              Text(name), Number(e.receiving), Text(to_name), Counts(e.kind) ? "yes" : "no"});
  }
  return out;
}

std::string BalancesCsv(const BudgetFolder& folder) {
  const State& s = folder.state;
  std::string out;
  Row(out, {"Account", "Name", "Type", "Budget", "Monthly Budget", "Balance"});
  for (int i = 1; i < kExpendable; ++i) {
    const bool deleted = IsDeleted(s.Account(i).name);
    const int64_t balance = CentsOf(s.Account(i).balance);
    // Free slots are no accounts; a deleted account is listed only while money is left in it.
    if (IsBlank(s.Account(i).name) || (deleted && balance == 0)) continue;
    Row(out, {std::to_string(i), Text(AccountLabel(s, i)), Text(Utf8(TrimRight(s.Account(i).type))),
              Decimal(CentsOf(s.Account(i).budget)), Decimal(MonthlyBudgetCents(s, i)),
              Decimal(balance)});
  }
  Row(out, {std::to_string(kExpendable), AccountLabel(s, kExpendable), "", "",
            Decimal(MonthlyBudgetCents(s, kExpendable)), Decimal(CentsOf(s.ExpendableBalance))});
  return out;
}

}  // namespace pk
