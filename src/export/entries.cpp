#include "export/entries.h"

#include <algorithm>
#include <cmath>

#include "basic/error.h"
#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/files/file_names.h"
#include "budget/files/transaction_record.h"
#include "export/export_error.h"

namespace pk {

namespace {

[[noreturn]] void Damaged(const BudgetFolder& folder, bool credits, int record,
                          const std::string& what) {
  const std::string_view name = credits ? kCreditsFile : kDebitsFile;
  throw ExportError(BadFileVerdict(folder.dir, name, err::kSubscriptOutOfRange,
                                   "record " + std::to_string(record) + ": " + what));
}

int64_t AmountCents(const BudgetFolder& folder, bool credits, int record, const std::string& text) {
  const double value = NumericValue(text);
  if (!std::isfinite(value) || std::fabs(value) > 1e9)
    Damaged(folder, credits, record, "amount \"" + TrimRight(text) + "\" out of range");
  return CentsOf(ToSingle(value));
}

// A whole number stored in a record field; fields are short, so it cannot overflow.
int FieldNumber(const std::string& text) {
  return static_cast<int>(RoundHalfEven(NumericValue(text)));
}

// The ID No. as the user typed it; the program's own marks and "...." say nothing more than
// the kind does.
std::string TypedId(const std::string& id) {
  if (id == entry_id::kNoNumber || IsReservedId(id)) return {};
  return TrimRight(id);
}

bool IsRemoved(const TransactionRecord& r) {
  return r.id == entry_id::kRemoved;
}

// The date of a record: MM/DD as the date check writes it (month 01-12, day 01-31); anything
// else is damage.
void TakeDate(const BudgetFolder& folder, bool credits, int record, const TransactionRecord& r,
              Entry& e) {
  const std::string& d = r.date;
  auto digit = [&](size_t i) { return d[i] >= '0' && d[i] <= '9'; };
  const bool shaped = digit(0) && digit(1) && d[2] == '/' && digit(3) && digit(4);
  const int month = shaped ? (d[0] - '0') * 10 + (d[1] - '0') : 0;
  const int day = shaped ? (d[3] - '0') * 10 + (d[4] - '0') : 0;
  if (month < 1 || month > 12 || day < 1 || day > 31)
    Damaged(folder, credits, record, "date \"" + TrimRight(d) + "\" is not MM/DD");
  e.month = month;
  e.day = day;
}

void CheckAccount(const BudgetFolder& folder, int record, int account) {
  if (account < 1 || account > kAccountSlots)
    Damaged(folder, false, record, "account " + std::to_string(account) + " out of range");
}

Entry DebitEntry(const BudgetFolder& folder, int n, const TransactionRecord& r) {
  const State& s = folder.state;
  Entry e;
  e.record = n;
  TakeDate(folder, false, n, r, e);
  e.id = TypedId(r.id);
  e.payee = TrimRight(r.payee);
  e.item = TrimRight(r.item);
  const int64_t amount = AmountCents(folder, false, n, r.amount);
  const int receiving = FieldNumber(r.receiving);
  e.kind = DebitRecordKind(r.id, receiving, e.item);
  switch (e.kind) {
    case EntryKind::kMonthBegun:
      e.item.clear();  // a line of dashes under the month's name
      break;
    case EntryKind::kCarried:
      e.account = receiving;
      CheckAccount(folder, n, e.account);
      e.cents = amount;
      break;
    case EntryKind::kSurplus:
    case EntryKind::kShortfall:
    case EntryKind::kCorrection:
      // Notations of the Expendable balance: "99" raised it, "00" lowered it.
      e.account = kExpendable;
      e.cents = receiving == kReceivingRaised ? amount : -amount;
      break;
    case EntryKind::kTransfer:
      e.account = FieldNumber(r.account);
      e.receiving = receiving;
      CheckAccount(folder, n, e.account);
      CheckAccount(folder, n, e.receiving);
      e.cents = -amount;
      break;
    case EntryKind::kDebit:
    case EntryKind::kCredit:
      e.account = FieldNumber(r.account);
      if (e.account < 1) e.account = kExpendable;  // as posting charges a blank account
      CheckAccount(folder, n, e.account);
      e.charged = ChargedAccount(s, e.account);
      e.cents = -amount;
      break;
  }
  return e;
}

Entry CreditEntry(const BudgetFolder& folder, int n, const TransactionRecord& r) {
  Entry e;
  e.kind = EntryKind::kCredit;
  e.from_credits = true;
  e.record = n;
  TakeDate(folder, true, n, r, e);
  e.payee = TrimRight(r.payee);
  e.item = TrimRight(r.item);
  e.account = FieldNumber(r.account);
  if (e.account < 1 || e.account > kIncomeSlots)
    Damaged(folder, true, n, "income " + std::to_string(e.account) + " out of range");
  e.cents = AmountCents(folder, true, n, r.amount);
  return e;
}

// On one day: the begun month and the carried balances (which describe the day's start)
// first, then the deposits, then the debits, each file in its index order.
int DayRank(const Entry& e) {
  if (e.kind == EntryKind::kMonthBegun) return 0;
  if (e.kind == EntryKind::kCarried) return 1;
  return e.from_credits ? 2 : 3;
}

}  // namespace

int64_t CentsOf(float value) {
  return RoundHalfEven(static_cast<double>(value) * 100.0);
}

int64_t MonthlyBudgetCents(const State& s, int account) {
  if (account == kExpendable) return CentsOf(s.ExpendableAmount);
  if (account < 1 || account > kExpendable || IsExpendableSubAccount(s, account)) return 0;
  return CentsOf(static_cast<float>(MonthlyBudget(s.Account(account))));
}

std::string KindName(EntryKind kind) {
  switch (kind) {
    case EntryKind::kDebit:
      return "check/debit";
    case EntryKind::kCredit:
      return "deposit/credit";
    case EntryKind::kTransfer:
      return "transfer";
    case EntryKind::kMonthBegun:
      return "month begun";
    case EntryKind::kCarried:
      return "carried balance";
    case EntryKind::kSurplus:
      return "surplus";
    case EntryKind::kShortfall:
      return "shortfall";
    case EntryKind::kCorrection:
      return "correction";
  }
  return {};
}

Ledger ReadEntries(const BudgetFolder& folder) {
  const State& s = folder.state;
  Ledger ledger;
  ledger.folder = &folder;
  std::vector<Entry> read;  // debits, then credits, each in index order
  read.reserve(static_cast<size_t>(s.DebitIndex.count) + static_cast<size_t>(s.CreditIndex.count));
  for (int i = 1; i <= s.DebitIndex.count; ++i) {
    const int n = s.DebitIndex[i].record;
    const auto r = TransactionRecord::Parse(BudgetFolder::Record(folder.debits, n));
    if (!IsRemoved(r)) read.push_back(DebitEntry(folder, n, r));
  }
  for (int i = 1; i <= s.CreditIndex.count; ++i) {
    const int n = s.CreditIndex[i].record;
    const auto r = TransactionRecord::Parse(BudgetFolder::Record(folder.credits, n));
    if (!IsRemoved(r)) read.push_back(CreditEntry(folder, n, r));
  }
  // Sorted by position, so that the entries themselves move only once.
  std::vector<size_t> order(read.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&read](size_t a, size_t b) {
    const Entry &x = read[a], &y = read[b];
    if (x.month != y.month) return x.month < y.month;
    if (x.day != y.day) return x.day < y.day;
    if (DayRank(x) != DayRank(y)) return DayRank(x) < DayRank(y);
    // The index leaves entries of one day in no particular order; carried balances read
    // best by account.
    if (x.kind == EntryKind::kCarried && x.account != y.account) return x.account < y.account;
    return false;
  });
  ledger.entries.reserve(read.size());
  for (const size_t i : order) ledger.entries.push_back(std::move(read[i]));
  return ledger;
}

}  // namespace pk
