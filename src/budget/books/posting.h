// Posting of debits and credits: the records, the balances and the month-index entries.
#pragma once

#include <functional>
#include <string>

#include "budget/model/state.h"
#include "platform/files.h"

namespace pk {

struct DebitFields {
  std::string id, date, payee, item, amount, account;
};
struct CreditFields {
  std::string date, from, item, amount, income;
};

// A step that belongs to a post: it runs inside the post's own file action once the post's
// files are written, so that it and the post happen together or not at all (an imported
// entry leaves the import queue this way). Nothing for a typed entry.
using PostStep = std::function<void()>;

// What became of a post: done, or refused before anything changed, and why.
enum class Posting {
  kPosted,
  kNoDebitsFile,   // debits.dat is missing
  kNoCreditsFile,  // credits.dat is missing
  kIndexFull,      // the month index (or, for a credit's notation, the debit index) is full
  kDebitsFull,     // debits.dat holds as many records as an index entry can name
  kCreditsFull,    // credits.dat likewise
};

// Appends a debit record, charges the account (or the Expendable balance), saves the balances
// and adds the DebitIndex entry. `receiving` has two characters. fields.account may change
// (blank or zero becomes "40"). Anything but kPosted: nothing changed, in the files or in the
// month indexes in memory.
Posting PostDebit(Files& files, State& state, DebitFields& fields, const std::string& receiving,
                  const PostStep& also = {});
// Appends the credit record, moves the difference to the Expendable balance, writes the
// surplus or deficit notation, and adds the index entries. `receiving` may change.
// Anything but kPosted: nothing changed.
Posting PostCredit(Files& files, State& state, CreditFields& fields, std::string& receiving,
                   const PostStep& also = {});

}  // namespace pk
