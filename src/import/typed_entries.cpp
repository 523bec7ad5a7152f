#include "import/typed_entries.h"

#include <cmath>

#include "basic/dates.h"
#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/files/file_names.h"
#include "budget/files/transaction_record.h"
#include "budget/model/entry_ids.h"

namespace pk::import {

namespace {

void AddTyped(const Files& files, std::string_view name, QueuedEntry::Kind kind, int begun_year,
              int begun_month, std::vector<BookEntry>& typed) {
  if (!files.Exists(name)) return;
  const std::string bytes = files.ReadAll(name, kMaxFileSize);  // a record file, up to a full one
  for (size_t at = 0, record = 1; at + kRecordLength <= bytes.size();
       at += kRecordLength, ++record) {
    const TransactionRecord r =
        TransactionRecord::Parse(std::string_view(bytes).substr(at, kRecordLength));
    if (kind == QueuedEntry::Kind::kDebit && (IsReservedId(r.id) || r.receiving != "00")) continue;
    if (kind == QueuedEntry::Kind::kCredit && r.id != entry_id::kAddition) continue;
    const double value = NumericValue(r.amount);
    if (!std::isfinite(value) || value < 0.005 || value > 1e7) continue;
    const int key = DateKey(r.date.substr(0, 5));
    BookEntry e;
    e.kind = kind;
    e.month = key / 100;
    e.day = key % 100;
    e.year = e.month > begun_month ? begun_year - 1 : begun_year;
    e.cents = RoundHalfEven(value * 100.0);
    if (kind == QueuedEntry::Kind::kDebit) e.number = MatchNumber(r.id);
    e.payee = TrimRight(r.payee);
    e.where = record;
    const double account = NumericValue(r.account);
    if (std::isfinite(account) && account >= 0 && account < 100)
      e.account = static_cast<int>(account);
    typed.push_back(std::move(e));
  }
}

}  // namespace

std::vector<BookEntry> TypedEntries(const Files& files, int begun_year, int begun_month) {
  std::vector<BookEntry> typed;
  AddTyped(files, kDebitsFile, QueuedEntry::Kind::kDebit, begun_year, begun_month, typed);
  AddTyped(files, kCreditsFile, QueuedEntry::Kind::kCredit, begun_year, begun_month, typed);
  return typed;
}

}  // namespace pk::import
