#include "budget/utilities/incomes_editor.h"

#include <array>
#include <string>
#include <string_view>

#include "basic/amount_format.h"
#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/files/balances_file.h"
#include "budget/files/config_file.h"
#include "budget/model/budget_math.h"
#include "budget/ui/common_screens.h"
#include "budget/utilities/config_editing.h"
#include "platform/color_slots.h"

namespace pk {

namespace {

// These must match the line DrawIncomesList prints: "<" stands in column 21, so the type starts at
// 22, and its two characters and "> = " bring the amount to 28.
constexpr int kNameColumn = 10, kTypeColumn = 22, kAmountColumn = 28;
constexpr int kMonthlyRow = 18;
const std::string kBlankName(10, ' ');
constexpr std::string_view kFallbackName = "Income    ";
constexpr std::string_view kTooMuch = "Expenses would exceed your Income!";

// Incomes 1 to 9 take rows 8 to 16, just above the rule on row 17 and the monthly income on row
// 18. One more income would be printed over the rule.
int RowOf(int income) {
  return 7 + income;
}

bool IsIncomeType(const std::string& type) {
  const IncomeType t = IncomeTypeOf(type);
  return t != IncomeType::kUnknown && t != IncomeType::kYearly;
}

// What "Cancel All Changes & Exit" puts back; the editor changes only names, types and
// amounts of the rows (and the monthly figures that follow from them).
struct IncomeTables {
  IncomeRows rows;
  float monthly_income;
};

class IncomesEditor {
 public:
  explicit IncomesEditor(Program& program) : program_(program), s_(program.state) {}

  // The windows give back what they covered in reverse order as the editor closes.
  void Run() {
    Window incomes(program_, 6, 3, 19, 38, s_.BoxAttr[box_attr::kConfigList]);
    DrawIncomesList();
    Window types(program_, 4, 48, 10, 71, s_.BoxAttr[box_attr::kConfigList]);
    DrawTypesList();
    ScreenKeeper whole_screen(program_.screen);
    const IncomeTables undo{s_.Incomes(), s_.MonthlyIncome};
    RunConfigEditMenu(program_,
                      {"Edit Incomes Name", "Edit Incomes Type", "Edit Incomes Amount",
                       "Cancel All Changes & Exit", "Save Changes & Exit"},
                      [&](int item) { return Perform(item, undo); });
  }

 private:
  void DrawIncomesList() {
    Screen& screen = program_.screen;
    screen.Color(s_.ColorC[color_c::kBright], s_.ColorA[color_a::kHighlightBack]);
    screen.PrintAt(6, 9, "[ Incomes Configuration ]");
    for (int i = 1; i <= kIncomeSlots; ++i) {
      ListColours(program_);
      screen.PrintAt(RowOf(i), 4, " " + PlainTextInt(i) + " - " + FitField(s_.Income(i).name, 10));
      screen.PrintAt(RowOf(i), 21, "<" + FitField(s_.Income(i).type, 2) + "> = ");
      PrintAmount(i);
    }
    ListColours(program_);
    screen.PrintAt(17, 29, "--------");
    screen.PrintAt(kMonthlyRow, 6, "Monthly Income = ");
    PrintMonthlyIncome();
  }

  void DrawTypesList() {
    Screen& screen = program_.screen;
    screen.Color(s_.ColorC[color_c::kBright], s_.ColorA[color_a::kHighlightBack]);
    screen.PrintAt(4, 52, "[ Income Types ]");
    ListColours(program_);
    const char* texts[] = {"IW = Weekly", "IB = Every Two Weeks", "IS = Twice a Month",
                           "IM = Monthly", "IX = Unscheduled"};
    for (int k = 0; k < 5; ++k) screen.PrintAt(5 + k, 50, texts[k]);
  }

  void PrintAmount(int i) {
    ListColours(program_);
    program_.screen.PrintAt(RowOf(i), kAmountColumn,
                            FormatAmount("$$####.##", s_.Income(i).amount));
  }
  void PrintName(int i) {
    ListColours(program_);
    program_.screen.PrintAt(RowOf(i), kNameColumn, s_.Income(i).name);
  }
  void PrintType(int i) {
    ListColours(program_);
    program_.screen.PrintAt(RowOf(i), kTypeColumn, s_.Income(i).type);
  }
  void PrintMonthlyIncome() {
    ListColours(program_);
    program_.screen.PrintAt(kMonthlyRow, kAmountColumn,
                            FormatAmount("$$####.##", s_.MonthlyIncome));
  }

  // Recomputes both amounts; false (after telling the user) when the change would leave less
  // than nothing for the Expendable account. A configuration that was short already (an old
  // file) only refuses changes that make it shorter still, so the user can always get out.
  bool Affordable(float expendable_before) {
    // The monthly income comes first, so that the Expendable amount is computed with the edited
    // incomes and not with the previous total.
    ComputeMonthlyIncome(s_);
    ComputeExpendableAmount(s_);
    // An equal amount passes as well. That lets a plain rename through in a configuration that is
    // already short: -30 before and -30 after is accepted.
    if (s_.ExpendableAmount >= 0 || s_.ExpendableAmount >= expendable_before) return true;
    ShowMessage(program_, std::string(kTooMuch));
    return false;
  }

  int Perform(int item, const IncomeTables& undo) {
    switch (item) {
      case 1:
        EditFields(&IncomesEditor::EditName);
        ShowFooter(program_);
        return 2;
      case 2:
        EditFields(&IncomesEditor::EditType);
        ShowFooter(program_);
        return 3;
      case 3:
        EditFields(&IncomesEditor::EditAmount);
        ShowFooter(program_);
        return 5;
      case 4:
        s_.Incomes() = undo.rows;
        s_.MonthlyIncome = undo.monthly_income;
        ComputeMonthlyIncome(s_);
        ComputeExpendableAmount(s_);
        return 0;
      default: {
        int count = 0;
        for (int i = 1; i <= kIncomeSlots; ++i)
          if (s_.Income(i).name != kBlankName) ++count;
        s_.IncomeCount = static_cast<int16_t>(count);
        FileAction save(program_.files);  // both files or neither
        SaveConfig(program_.files, program_.state);
        SaveBalances(program_.files, program_.state);
        return 0;
      }
    }
  }

  // One field editor, income after income, until Esc or Enter. Each editor returns the key
  // that ended it and whether the cursor must stay on its income.
  struct Ended {
    Key key;
    bool stay = false;
  };
  // The member pointer picks the field; the cursor logic is the same for all three. Each call
  // starts at income 1, wherever the last one ended.
  void EditFields(Ended (IncomesEditor::*edit)(int)) {
    ShowFooter(program_, FieldFooterText());
    int i = 1;
    for (;;) {
      const Ended ended = (this->*edit)(i);
      switch (ExitOf(ended.key)) {
        case FieldExit::kMenu:
          return;
        case FieldExit::kPrevious:
          if (i > 1) --i;
          break;
        case FieldExit::kNext:
          // Moving on wraps around: 3 % 9 + 1 is 4, and 9 % 9 + 1 is 1. Up does not wrap and stops
          // at income 1.
          if (!ended.stay) i = i % kIncomeSlots + 1;
          break;
      }
    }
  }

  Ended EditName(int i) {
    const std::string noted_name = s_.Income(i).name;
    const float noted_amount = s_.Income(i).amount;
    const float expendable_before = s_.ExpendableAmount;
    for (;;) {
      std::string name = FitField(s_.Income(i).name, 10);
      const Key k = program_.editor.Edit(name, RowOf(i), kNameColumn, s_.BoxAttr[box_attr::kField],
                                         edit_mode::kExitOnExtended);
      s_.Income(i).name = FitField(name, 10);
      bool stay = false;
      if (s_.Income(i).name == kBlankName) {
        s_.Income(i).amount = 0;
        PrintAmount(i);
        bool named_after = false;
        for (int j = i + 1; j <= kIncomeSlots && !named_after; ++j)
          named_after = s_.Income(j).name != kBlankName;
        if (named_after)
          s_.Income(i).name = std::string(kDeletedName);
        else if (i == 1)
          s_.Income(i).name = std::string(kFallbackName);
        else
          stay = i < kIncomeSlots;  // a blank name with nothing after it: the end of the list
      }
      PrintName(i);
      if (Affordable(expendable_before)) {
        PrintMonthlyIncome();
        return {k, stay};
      }
      s_.Income(i).name = noted_name;
      s_.Income(i).amount = noted_amount;
      PrintAmount(i);
      ComputeMonthlyIncome(s_);
      ComputeExpendableAmount(s_);
    }
  }

  Ended EditType(int i) {
    std::string noted_type = s_.Income(i).type;
    const float noted_amount = s_.Income(i).amount;
    const float expendable_before = s_.ExpendableAmount;
    std::string type = FitField(s_.Income(i).type, 2);
    for (;;) {
      const Key k = program_.editor.Edit(type, RowOf(i), kTypeColumn, s_.BoxAttr[box_attr::kField],
                                         edit_mode::kExitOnExtended + edit_mode::kUpper);
      if (type == "  ") type = LettersOf(IncomeType::kUnscheduled);
      if (!IsIncomeType(type)) {
        ShowInvalidEntry(program_);
        type = "  ";
        noted_type = type;
        continue;
      }
      s_.Income(i).type = type;
      if (IncomeTypeOf(type) == IncomeType::kUnscheduled) {
        s_.Income(i).amount = 0;
        PrintAmount(i);
      }
      PrintType(i);
      if (type == noted_type) return {k};
      if (Affordable(expendable_before)) {
        PrintMonthlyIncome();
        return {k};
      }
      s_.Income(i).type = noted_type;
      s_.Income(i).amount = noted_amount;
      PrintType(i);
      PrintAmount(i);
      type = FitField(noted_type, 2);
      // The amounts go back with the income: an unchanged type is not computed again, and
      // the refused figures must not stay behind to be saved.
      ComputeMonthlyIncome(s_);
      ComputeExpendableAmount(s_);
    }
  }

  Ended EditAmount(int i) {
    const float expendable_before = s_.ExpendableAmount;
    const Key k = EditAmountField(program_, s_.Income(i).amount, RowOf(i), [&](float value) {
      const bool nothing = s_.Income(i).name == kDeletedName || s_.Income(i).name == kBlankName ||
                           s_.Income(i).Type() == IncomeType::kUnscheduled;
      s_.Income(i).amount = nothing ? 0.0f : value;
      PrintAmount(i);
      return Affordable(expendable_before);
    });
    PrintMonthlyIncome();
    return {k};
  }

  Program& program_;
  State& s_;
};

}  // namespace

void EditIncomes(Program& program) {
  IncomesEditor(program).Run();
}

}  // namespace pk
