// The "Enter Deposits and Credits" form: its fields, texts and the rules of its income number.
#include "basic/numbers.h"
#include "budget/entry/entry_form.h"
#include "budget/entry/entry_forms.h"
#include "budget/ui/posting_notices.h"

namespace pk {

namespace {

// A deposit needs a configured income; leaving the field blank is not refused, saving is.
bool MayPost(const State& s, const EntryTexts& e) {
  const int n = RoundToInt(NumericValue(e[EntryField::kNumber]));
  return n >= 1 && n <= s.IncomeCount;
}

bool Post(Program& program, const EntryTexts& e, const PostStep& also) {
  CreditFields fields{e[EntryField::kDate], e[EntryField::kPayee], e[EntryField::kItem],
                      e[EntryField::kAmount], e[EntryField::kNumber]};
  std::string receiving = "00";
  return PostCredit(program, fields, receiving, also);
}

// A blank income number memorizes into slot 0, which lives in memory only.
constexpr FormKind kCreditForm = {MonthIndexKind::kCredits,
                                  {nullptr, "      From", " Income No.", 1},
                                  {7, 37, 49},
                                  " Enter Deposits and Credits ",
                                  {6, 35, 16, 75},
                                  SideBox::kIncomes,
                                  {0, kIncomeSlots},
                                  CheckIncomeField,
                                  MayPost,
                                  Post};

}  // namespace

void EnterCredits(Program& program) {
  RunEntryForm(program, kCreditForm);
}

}  // namespace pk
