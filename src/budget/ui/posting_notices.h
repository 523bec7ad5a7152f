// Posting from a screen: the books' post, and the message box that says why one was refused.
#pragma once

#include <string>

#include "budget/books/posting.h"
#include "budget/ui/program.h"

namespace pk {

// The message box that says why a post was refused ("The month index is full!", ...); nothing
// for kPosted.
void ShowPostingRefusal(Program& program, Posting refusal);

// Posts the debit (see the books' PostDebit); a refusal is shown in a message box. True when
// the debit was posted.
bool PostDebit(Program& program, DebitFields& fields, const std::string& receiving,
               const PostStep& also = {});
// Posts the credit likewise.
bool PostCredit(Program& program, CreditFields& fields, std::string& receiving,
                const PostStep& also = {});

}  // namespace pk
