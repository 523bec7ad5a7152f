#include "budget/books/posting.h"

#include <cmath>
#include <cstdint>

#include "basic/dates.h"
#include "basic/error.h"
#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/files/balances_file.h"
#include "budget/files/file_names.h"
#include "budget/files/month_index.h"
#include "budget/files/pending_entries.h"
#include "budget/files/transaction_record.h"
#include "budget/model/money_rules.h"

namespace pk {

namespace {

// Record numbers are kept in 16-bit index entries, so a file can take records up to 32767.
constexpr int32_t kMaxRecords = 32767;

int16_t IndexDateKey(const std::string& date) {
  return static_cast<int16_t>(DateKey(date));
}

Posting NoRecordsFile(MonthIndexKind kind) {
  return kind == MonthIndexKind::kDebits ? Posting::kNoDebitsFile : Posting::kNoCreditsFile;
}

// Why one more record of a kind, with its index entry, would not fit; kPosted when it fits.
Posting RefusalOf(const State& s, MonthIndexKind kind, int32_t records) {
  if (s.Index(kind).full()) return Posting::kIndexFull;
  if (records >= kMaxRecords)
    return kind == MonthIndexKind::kDebits ? Posting::kDebitsFull : Posting::kCreditsFull;
  return Posting::kPosted;
}

// Records already in debits.dat, without creating the file.
int32_t DebitRecordCount(Files& files) {
  if (!files.Exists(kDebitsFile)) return 0;
  return files.OpenRecords(kDebitsFile, kRecordLength).Count();
}

// The month indexes in memory as they stood before a post. Unless Keep is called (after the
// post's file action has ended well) they are given back, so that an entry never outlives a
// record that was taken back: the entry form would otherwise write it into the index file as
// it is unwound.
class IndexUndo {
 public:
  explicit IndexUndo(State& s)
      : s_(s), debit_index_(s.DebitIndex), credit_count_(s.CreditIndex.count) {}
  ~IndexUndo() {
    if (kept_) return;
    s_.DebitIndex = debit_index_;  // whole: the credit post sorts it
    s_.CreditIndex.count = credit_count_;
  }
  IndexUndo(const IndexUndo&) = delete;
  IndexUndo& operator=(const IndexUndo&) = delete;
  void Keep() { kept_ = true; }

 private:
  State& s_;
  MonthIndex debit_index_;
  int16_t credit_count_;
  bool kept_ = false;
};

// What a debit post does besides appending its record: it charges the account.
struct DebitHalf {
  static constexpr MonthIndexKind kKind = MonthIndexKind::kDebits;
  DebitFields& fields;
  const std::string& receiving;

  void Prepare(const State&) {}
  Posting Refusal(Files&, const State& s, int32_t records) const {
    return RefusalOf(s, kKind, records);
  }
  void MoveMoney(State& s) {
    if (IsProgramMadeId(fields.id)) return;  // the caller has moved the money
    int a = RoundToInt(NumericValue(fields.account));
    const float amount = static_cast<float>(NumericValue(fields.amount));
    if (a < 1) {
      a = kExpendable;
      fields.account = kExpendableText;
    }
    const auto account = static_cast<int16_t>(CheckedAccountNumber(a));
    if (ChargedAccount(s, account) == kExpendable) {
      s.ExpendableBalance = RoundToCents(static_cast<double>(s.ExpendableBalance) - amount);
    } else {
      s.Account(account).balance =
          RoundToCents(static_cast<double>(s.Account(account).balance) - amount);
    }
  }
  TransactionRecord Record() const {
    return {receiving,   fields.id,     fields.date,   fields.payee,
            fields.item, fields.amount, fields.account};
  }
  void AfterRecord(Files&, State&) {}
  IndexEntry Entry(int32_t record) const {
    const int16_t account_key =
        RoundToInt(NumericValue(fields.account) + 100.0 * NumericValue(receiving));
    return {IndexDateKey(fields.date), account_key, static_cast<int16_t>(record)};
  }
};

// What a credit post does besides appending its record: it moves the difference from the
// income's budget to the Expendable balance and writes that difference as a notation in
// debits.dat, whose index it sorts and saves.
struct CreditHalf {
  static constexpr MonthIndexKind kKind = MonthIndexKind::kCredits;
  CreditFields& fields;
  std::string& receiving;
  float amount = 0;
  int16_t income = 0;
  float budgeted = 0;  // what the deposit is measured against
  float difference = 0;

  // The income is checked before any refusal, as the difference depends on it.
  void Prepare(const State& s) {
    amount = static_cast<float>(NumericValue(fields.amount));
    income = static_cast<int16_t>(CheckedIncomeNumber(RoundToInt(NumericValue(fields.income))));
    budgeted = BudgetedDeposit(s.Income(income));
    // The difference is kept in whole cents, as the Expendable balance moves: the raw single
    // difference (-49.90002 for 950.10 against 1000) has a plain text too long for the 8-byte
    // amount field, and cut there an exponent form would change its value (9.99755E-02 would
    // read as 9.99755).
    difference = RoundToCents(static_cast<double>(amount) - budgeted);
  }
  // The notation needs room in the debit index and debits.dat too.
  Posting Refusal(Files& files, const State& s, int32_t records) const {
    if (const Posting refusal = RefusalOf(s, kKind, records); refusal != Posting::kPosted)
      return refusal;
    if (difference == 0) return Posting::kPosted;
    return RefusalOf(s, MonthIndexKind::kDebits, DebitRecordCount(files));
  }
  void MoveMoney(State& s) {
    s.ExpendableBalance =
        RoundToCents((static_cast<double>(amount) - budgeted) + s.ExpendableBalance);
    if (NumericValue(receiving) < 1) receiving = "99";
  }
  TransactionRecord Record() const {
    return {receiving,   entry_id::kAddition, fields.date,  fields.from,
            fields.item, fields.amount,       fields.income};
  }
  void AfterRecord(Files& files, State& s) {
    if (difference == 0) return;
    const std::string name = TrimRight(s.Income(income).name);
    TransactionRecord notation;
    int16_t account_key;
    if (difference > 0) {
      receiving = "99";
      notation = {receiving,
                  entry_id::kNotation,
                  fields.date,
                  "Added to \"Expendable\"",
                  "From \"" + name + "\"",
                  PlainText(difference),
                  "+"};
      account_key = kSurplusKey;
    } else {
      receiving = "00";
      notation = {receiving,      entry_id::kNotation,
                  fields.date,    "\"" + name + "\" Deficit",
                  "Debit",        PlainText(std::fabs(difference)),
                  kExpendableText};
      account_key = kExpendable;
    }
    RecordFile debits = files.OpenRecords(kDebitsFile, kRecordLength);
    const int32_t m = debits.Count();
    debits.Write(m + 1, notation.Bytes());
    debits.Close();
    s.DebitIndex.Add({IndexDateKey(fields.date), account_key, static_cast<int16_t>(m + 1)});
    SortDebitIndex(s);
    SaveDebitIndex(files, s);
  }
  IndexEntry Entry(int32_t record) const {
    return {IndexDateKey(fields.date), income, static_cast<int16_t>(record)};
  }
};

// The one way a post goes, for either kind, in one file action: refused before anything
// changes when its record file is missing or the record would not fit; then the money moves,
// the record is appended, the balances are saved and the entry joins its month index in
// memory, noted as pending until the index file is written. The month indexes are given back
// unless the file action ended well.
template <typename Half>
Posting Post(Files& files, State& s, Half& half, const PostStep& also) {
  IndexUndo undo(s);
  {
    FileAction action(files);
    const std::string_view records_file = RecordsFileOf(Half::kKind);
    if (!files.Exists(records_file)) return NoRecordsFile(Half::kKind);
    RecordFile file = files.OpenRecords(records_file, kRecordLength);
    const int32_t n = file.Count();
    half.Prepare(s);
    if (const Posting refusal = half.Refusal(files, s, n); refusal != Posting::kPosted)
      return refusal;

    half.MoveMoney(s);
    file.Write(n + 1, half.Record().Bytes());
    half.AfterRecord(files, s);
    file.Close();
    SaveBalances(files, s);

    const IndexEntry entry = half.Entry(n + 1);
    s.Index(Half::kKind).Add(entry);
    NotePendingEntry(files, Half::kKind, entry);
    if (also) also();
  }
  undo.Keep();
  return Posting::kPosted;
}

}  // namespace

Posting PostDebit(Files& files, State& state, DebitFields& fields, const std::string& receiving,
                  const PostStep& also) {
  DebitHalf half{fields, receiving};
  return Post(files, state, half, also);
}

Posting PostCredit(Files& files, State& state, CreditFields& fields, std::string& receiving,
                   const PostStep& also) {
  CreditHalf half{fields, receiving};
  return Post(files, state, half, also);
}

}  // namespace pk
