#include "budget/ui/posting_notices.h"

#include "budget/ui/common_screens.h"

namespace pk {

void ShowPostingRefusal(Program& program, Posting refusal) {
  switch (refusal) {
    case Posting::kNoDebitsFile:
      ShowMessage(program, "DEBITS.DAT file does not exist!");
      break;
    case Posting::kNoCreditsFile:
      ShowMessage(program, "CREDITS.DAT file does not exist!");
      break;
    case Posting::kIndexFull:
      ShowMessage(program, "The month index is full!");
      break;
    case Posting::kDebitsFull:
      ShowMessage(program, "DEBITS.DAT file is full!");
      break;
    case Posting::kCreditsFull:
      ShowMessage(program, "CREDITS.DAT file is full!");
      break;
    case Posting::kPosted:
      break;
  }
}

bool PostDebit(Program& program, DebitFields& fields, const std::string& receiving,
               const PostStep& also) {
  const Posting posting = PostDebit(program.files, program.state, fields, receiving, also);
  ShowPostingRefusal(program, posting);
  return posting == Posting::kPosted;
}

bool PostCredit(Program& program, CreditFields& fields, std::string& receiving,
                const PostStep& also) {
  const Posting posting = PostCredit(program.files, program.state, fields, receiving, also);
  ShowPostingRefusal(program, posting);
  return posting == Posting::kPosted;
}

}  // namespace pk
