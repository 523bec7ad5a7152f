// The "Enter Checks and Debits" form: its fields, texts and the rules of its account number.
#include "budget/entry/entry_form.h"
#include "budget/entry/entry_forms.h"
#include "budget/ui/posting_notices.h"

namespace pk {

namespace {

// Every debit with an amount is posted: a blank account is the Expendable account.
bool Post(Program& program, const EntryTexts& e, const PostStep& also) {
  DebitFields fields{e[EntryField::kId],   e[EntryField::kDate],   e[EntryField::kPayee],
                     e[EntryField::kItem], e[EntryField::kAmount], e[EntryField::kNumber]};
  return PostDebit(program, fields, "00", also);
}

// Accounts 1 to 39 keep a memorized entry; the Expendable account has none.
constexpr FormKind kDebitForm = {MonthIndexKind::kDebits,
                                 {"     ID No.", "     Payee", "Account No.", 2},
                                 {7, 39, 51},
                                 " Enter Checks and Debits ",
                                 {6, 37, 18, 77},
                                 SideBox::kAccountBalances,
                                 {1, kExpendable - 1},
                                 CheckAccountField,
                                 nullptr,
                                 Post};

}  // namespace

void EnterDebits(Program& program) {
  RunEntryForm(program, kDebitForm);
}

}  // namespace pk
