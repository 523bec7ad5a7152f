// Posting of debits and credits: the records, the balances and the month-index entries.
#pragma once

#include <functional>
#include <string>

#include "budget/shell/program.h"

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

// Appends a debit record, charges the account (or the Expendable balance), saves the balances
// and adds the DebitIndex entry. `receiving` has two characters. fields.account may change
// (blank or zero becomes "40"). Returns false when nothing was posted: debits.dat is missing,
// or the month index or the file is full (the user has been told; nothing changed).
bool PostDebit(Program& program, DebitFields& fields, const std::string& receiving,
               const PostStep& also = {});
// Appends the credit record, moves the difference to the Expendable balance, writes the
// surplus or deficit notation, and adds the index entries. `receiving` may change.
// Returns false when nothing was posted (credits.dat missing, an index or a file full).
bool PostCredit(Program& program, CreditFields& fields, std::string& receiving,
                const PostStep& also = {});

}  // namespace pk
