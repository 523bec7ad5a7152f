#include "budget/books/posting.h"

#include <array>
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

namespace pk {

namespace {

// Record numbers are kept in 16-bit index entries, so a file can take records up to 32767.
constexpr int32_t kMaxRecords = 32767;

int16_t CheckedAccount(int a) {
  if (a < 1 || a > kAccountSlots) throw BasicError(err::kSubscriptOutOfRange, "account number");
  return static_cast<int16_t>(a);
}

int16_t CheckedIncome(int i) {
  if (i < 1 || i > kIncomeSlots) throw BasicError(err::kSubscriptOutOfRange, "income number");
  return static_cast<int16_t>(i);
}

int16_t IndexDateKey(const std::string& date) {
  return static_cast<int16_t>(DateKey(date));
}

// Records already in debits.dat, without creating the file.
int32_t DebitRecordCount(Files& files) {
  if (!files.Exists(kDebitsFile)) return 0;
  return files.OpenRecords(kDebitsFile, kRecordLength).Count();
}

// Why a new debit record or entry would not fit, or kPosted when it fits.
Posting DebitsRefusal(const State& s, int32_t records) {
  if (s.DebitCount >= kDebitCapacity) return Posting::kIndexFull;
  if (records >= kMaxRecords) return Posting::kDebitsFull;
  return Posting::kPosted;
}

void AddDebitEntry(State& s, IndexEntry entry) {
  s.DebitIndex[s.DebitCount + 1] = entry;
  ++s.DebitCount;
}

// The month indexes in memory as they stood before a post. Unless Keep is called (after the
// post's file action has ended well) they are given back, so that an entry never outlives a
// record that was taken back: the entry form would otherwise write it into the index file as
// it is unwound.
class IndexUndo {
 public:
  explicit IndexUndo(State& s)
      : s_(s),
        debit_count_(s.DebitCount),
        credit_count_(s.CreditCount),
        debit_index_(s.DebitIndex) {}
  ~IndexUndo() {
    if (kept_) return;
    s_.DebitIndex = debit_index_;
    s_.DebitCount = debit_count_;
    s_.CreditCount = credit_count_;
  }
  IndexUndo(const IndexUndo&) = delete;
  IndexUndo& operator=(const IndexUndo&) = delete;
  void Keep() { kept_ = true; }

 private:
  State& s_;
  int16_t debit_count_;
  int16_t credit_count_;
  std::array<IndexEntry, kDebitCapacity + 1> debit_index_;  // the credit post sorts it
  bool kept_ = false;
};

// The file side of a post, in one file action; the month indexes in memory change as well.
Posting PostDebitFiles(Files& files, State& s, DebitFields& fields, const std::string& receiving,
                       const PostStep& also) {
  // The record and the balances change together or not at all.
  FileAction action(files);
  if (!files.Exists(kDebitsFile)) return Posting::kNoDebitsFile;
  RecordFile file = files.OpenRecords(kDebitsFile, kRecordLength);
  const int32_t n = file.Count();
  // Refused before anything changes: the entry could not be kept in the index.
  if (const Posting refusal = DebitsRefusal(s, n); refusal != Posting::kPosted) return refusal;

  if (!IsProgramMadeId(fields.id)) {
    int a = RoundToInt(NumericValue(fields.account));
    const float amount = static_cast<float>(NumericValue(fields.amount));
    if (a < 1) {
      a = kExpendable;
      fields.account = kExpendableText;
    }
    const int16_t account = CheckedAccount(a);
    if (account == kExpendable || s.AccountType[account] == "EX") {
      s.ExpendableBalance = RoundToCents(static_cast<double>(s.ExpendableBalance) - amount);
    } else {
      s.Balance[account] = RoundToCents(static_cast<double>(s.Balance[account]) - amount);
    }
  }

  const TransactionRecord record{receiving,   fields.id,     fields.date,   fields.payee,
                                 fields.item, fields.amount, fields.account};
  file.Write(n + 1, record.Bytes());
  file.Close();
  SaveBalances(files, s);

  const int16_t account_key =
      RoundToInt(NumericValue(fields.account) + 100.0 * NumericValue(receiving));
  AddDebitEntry(s, {IndexDateKey(fields.date), account_key, static_cast<int16_t>(n + 1)});
  // Until the index file is written, a note keeps the entry should the program stop.
  NotePendingEntry(files, MonthIndexKind::kDebits, s.DebitIndex[s.DebitCount]);
  if (also) also();
  return Posting::kPosted;
}

Posting PostCreditFiles(Files& files, State& s, CreditFields& fields, std::string& receiving,
                        const PostStep& also) {
  // The credit, its notation, the debit index and the balances change together or not at all.
  FileAction action(files);
  if (!files.Exists(kCreditsFile)) return Posting::kNoCreditsFile;
  RecordFile file = files.OpenRecords(kCreditsFile, kRecordLength);
  const int32_t n = file.Count();

  const float amount = static_cast<float>(NumericValue(fields.amount));
  const int16_t income = CheckedIncome(RoundToInt(NumericValue(fields.income)));
  const bool unscheduled = s.IncomeType[income] == "IX";
  // The difference is kept in whole cents, as the Expendable balance moves: the raw single
  // difference (-49.90002 for 950.10 against 1000) has a plain text too long for the 8-byte
  // amount field, and cut there an exponent form would change its value (9.99755E-02 would
  // read as 9.99755).
  const float difference =
      RoundToCents(unscheduled ? static_cast<double>(amount)
                               : static_cast<double>(amount) - s.IncomeAmount[income]);

  // Refused before anything changes when the credit, or the notation it needs, would not fit.
  if (s.CreditCount >= kCreditCapacity) return Posting::kIndexFull;
  if (n >= kMaxRecords) return Posting::kCreditsFull;
  if (difference != 0) {
    const Posting refusal = DebitsRefusal(s, DebitRecordCount(files));
    if (refusal != Posting::kPosted) return refusal;
  }

  if (unscheduled) {
    s.ExpendableBalance = RoundToCents(static_cast<double>(amount) + s.ExpendableBalance);
  } else {
    s.ExpendableBalance =
        RoundToCents((static_cast<double>(amount) - s.IncomeAmount[income]) + s.ExpendableBalance);
  }
  if (NumericValue(receiving) < 1) receiving = "99";

  const int16_t date_key = IndexDateKey(fields.date);
  const TransactionRecord credit{receiving,   entry_id::kAddition, fields.date,  fields.from,
                                 fields.item, fields.amount,       fields.income};
  file.Write(n + 1, credit.Bytes());

  if (difference != 0) {
    const std::string name = TrimRight(s.IncomeName[income]);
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
      account_key = 40;
    }
    RecordFile debits = files.OpenRecords(kDebitsFile, kRecordLength);
    const int32_t m = debits.Count();
    debits.Write(m + 1, notation.Bytes());
    debits.Close();
    AddDebitEntry(s, {date_key, account_key, static_cast<int16_t>(m + 1)});
    SortDebitIndex(s);
    SaveDebitIndex(files, s);
  }

  file.Close();
  SaveBalances(files, s);

  s.CreditIndex[s.CreditCount + 1] = {date_key, income, static_cast<int16_t>(n + 1)};
  ++s.CreditCount;
  // Until the index file is written, a note keeps the entry should the program stop.
  NotePendingEntry(files, MonthIndexKind::kCredits, s.CreditIndex[s.CreditCount]);
  if (also) also();
  return Posting::kPosted;
}

}  // namespace

// The index entries are kept only when the file action of the post has ended well.
Posting PostDebit(Files& files, State& state, DebitFields& fields, const std::string& receiving,
                  const PostStep& also) {
  IndexUndo undo(state);
  const Posting posting = PostDebitFiles(files, state, fields, receiving, also);
  if (posting == Posting::kPosted) undo.Keep();
  return posting;
}

Posting PostCredit(Files& files, State& state, CreditFields& fields, std::string& receiving,
                   const PostStep& also) {
  IndexUndo undo(state);
  const Posting posting = PostCreditFiles(files, state, fields, receiving, also);
  if (posting == Posting::kPosted) undo.Keep();
  return posting;
}

}  // namespace pk
