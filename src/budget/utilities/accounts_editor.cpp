#include "budget/utilities/accounts_editor.h"

#include <array>
#include <string>
#include <string_view>

#include "basic/amount_format.h"
#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/files/config_file.h"
#include "budget/model/budget_math.h"
#include "budget/ui/common_screens.h"
#include "budget/utilities/config_editing.h"
#include "platform/color_slots.h"

namespace pk {

namespace {

// The columns follow from the line ShowAccountPage builds: a ten-character name from column 10 and
// " <" put the type at 22, and its two characters and "> = " put the amount at 28. The helpers
// that reprint a single field rely on this, so the line text and these numbers must change
// together.
constexpr int kNameColumn = 10, kTypeColumn = 22, kAmountColumn = 28;
constexpr int kExpendableRow = 23;
constexpr int kLastAccount = kAccountSlots - 1;  // 39
constexpr int kSecondPage = 20;                  // the second page starts at account 20
// Names are compared with this as whole strings, so only exactly ten blanks count as blank;
// EditName fits each name to ten characters before comparing.
const std::string kBlankName(10, ' ');
constexpr std::string_view kFallbackName = "Misc.     ";
constexpr std::string_view kTooMuch = "Expenses would exceed your Income!";

bool IsAccountType(const std::string& type) {
  return AccountTypeOf(type) != AccountType::kUnknown;
}

// The row of account a on the current page: a + 1 on page 1, a - 18 on page 20.
int RowOf(const State& s, int account) {
  // Account 20 is on both pages: row 21 when AccountPage is 1 (20 - 1 + 2), row 2 when it is 20
  // (20 - 20 + 2). The row fits only an account of the current page, so the page must be turned
  // before an account outside it is edited or printed.
  return account - s.AccountPage + 2;
}

// What "Cancel All Changes & Exit" puts back; the editor changes only names, types and
// budgets of the rows.
struct AccountTables {
  AccountRows rows;
  float expendable_amount;
};

class AccountsEditor {
 public:
  explicit AccountsEditor(Program& program) : program_(program), s_(program.state) {}

  // The windows give back what they covered in reverse order as the editor closes.
  void Run() {
    s_.AccountPage = 1;  // the list opens on accounts 1 to 20
    Window accounts(program_, 1, 3, 24, 39, s_.BoxAttr[box_attr::kConfigList]);
    DrawAccountsWindow();
    Window types(program_, 5, 48, 10, 71, s_.BoxAttr[box_attr::kConfigList]);
    DrawTypesList();
    ScreenKeeper whole_screen(program_.screen);
    const AccountTables undo{s_.Accounts(), s_.ExpendableAmount};
    ShowRightFooter(program_, std::string_view{}, 0);
    RunConfigEditMenu(
        program_,
        {"Edit Account Name", "Edit Account Type", "Edit Account Amount",
         "Cancel All Changes & Exit", "Save Changes & Exit"},
        [&](int item) { return Perform(item, undo); },
        [&] {
          if (s_.AccountCount <= 20) return;
          s_.AccountPage = s_.AccountPage == 1 ? kSecondPage : 1;
          ShowAccountPage(program_);
        });
  }

 private:
  void DrawAccountsWindow() {
    Screen& screen = program_.screen;
    screen.Color(s_.ColorC[color_c::kBright], s_.ColorA[color_a::kHighlightBack]);
    screen.PrintAt(1, 8, "[ Accounts Configuration ]");
    ShowAccountPage(program_);
    ListColours(program_);
    screen.PrintAt(22, 29, "--------");
    screen.PrintAt(kExpendableRow, 5, "40 - Expendable Acct = ");
    PrintExpendableAmount();
  }

  void DrawTypesList() {
    Screen& screen = program_.screen;
    screen.Color(s_.ColorC[color_c::kBright], s_.ColorA[color_a::kHighlightBack]);
    screen.PrintAt(5, 51, "[ Account  Types ]");
    ListColours(program_);
    const char* texts[] = {"EF = Monthly Fixed", "EV = Monthly Varible", "EW = Weekly",
                           "EX = Expendable Sub"};
    for (int k = 0; k < 4; ++k) screen.PrintAt(6 + k, 50, texts[k]);
  }

  void PrintBudget(int a) {
    ListColours(program_);
    program_.screen.PrintAt(RowOf(s_, a), kAmountColumn,
                            FormatAmount("$$####.##", s_.Account(a).budget));
  }
  void PrintName(int a) {
    ListColours(program_);
    program_.screen.PrintAt(RowOf(s_, a), kNameColumn, s_.Account(a).name);
  }
  void PrintType(int a) {
    ListColours(program_);
    program_.screen.PrintAt(RowOf(s_, a), kTypeColumn, s_.Account(a).type);
  }
  void PrintExpendableAmount() {
    ListColours(program_);
    program_.screen.PrintAt(kExpendableRow, kAmountColumn,
                            FormatAmount("$$####.##", s_.ExpendableAmount));
  }

  // Recomputes ExpendableAmount; false (after telling the user) when the change would leave
  // less than nothing for the Expendable account. A configuration that was short already (an
  // old file) only refuses changes that make it shorter still, so the user can always get out.
  bool Affordable(float expendable_before) {
    ComputeExpendableAmount(s_);
    // The caller must have stored its change before the call and must deal with it on false. With
    // 50 before, a change that leads to -10 is refused; with -30 before, -20 passes and -40 is
    // refused.
    if (s_.ExpendableAmount >= 0 || s_.ExpendableAmount >= expendable_before) return true;
    ShowMessage(program_, std::string(kTooMuch));
    return false;
  }

  int Perform(int item, const AccountTables& undo) {
    switch (item) {
      case 1:
        EditFields(&AccountsEditor::EditName);
        ShowRightFooter(program_, std::string_view{}, 0);
        return 2;
      case 2:
        EditFields(&AccountsEditor::EditType);
        ShowRightFooter(program_, std::string_view{}, 0);
        return 3;
      case 3:
        EditFields(&AccountsEditor::EditAmount);
        ShowRightFooter(program_, std::string_view{}, 0);
        return 5;
      case 4:
        s_.Accounts() = undo.rows;
        s_.ExpendableAmount = undo.expendable_amount;
        return 0;
      default: {
        int count = 0;
        for (int a = 1; a <= kLastAccount; ++a)
          if (s_.Account(a).name != kBlankName) ++count;
        s_.AccountCount = static_cast<int16_t>(count);
        SaveConfig(program_.files, program_.state);
        return 0;
      }
    }
  }

  // The page number must change before the redraw, as ShowAccountPage and RowOf both read it.
  void TurnPage(int page) {
    s_.AccountPage = static_cast<int16_t>(page);
    ShowAccountPage(program_);
  }

  // What a field editor hands back. EditName sets stay when a blank name ends the list and moving
  // down must not leave it; the type and amount editors return only the key, which leaves stay
  // false.
  struct Ended {
    Key key;
    bool stay = false;
  };
  // One field editor, account after account, until Esc or Enter; moving past account 20 or
  // back from account 21 turns the page.
  void EditFields(Ended (AccountsEditor::*edit)(int)) {
    ShowRightFooter(program_, FieldFooterText(), 0);
    // On the second page editing starts at account 21, on row 3. Account 20 is also shown there,
    // on row 2, but is edited only on page 1.
    int a = s_.AccountPage == 1 ? 1 : kSecondPage + 1;
    for (;;) {
      const Ended ended = (this->*edit)(a);
      switch (ExitOf(ended.key)) {
        case FieldExit::kMenu:
          return;
        case FieldExit::kPrevious:
          if (a == kSecondPage + 1 && s_.AccountPage == kSecondPage) {
            TurnPage(1);
            a = kSecondPage;
          } else if (a > 1) {
            --a;
          }
          break;
        case FieldExit::kNext:
          // There is no wrap-around at the end: moving on from account 39 edits 39 again.
          if (ended.stay || a == kLastAccount) break;
          // Without the turn, RowOf would put account 21 on row 22, over the rule above the
          // Expendable line; on the second page it gets row 3.
          if (a == kSecondPage && s_.AccountPage == 1) TurnPage(kSecondPage);
          ++a;
          break;
      }
    }
  }

  Ended EditName(int a) {
    const std::string noted_name = s_.Account(a).name;
    const float noted_budget = s_.Account(a).budget;
    const float expendable_before = s_.ExpendableAmount;
    for (;;) {
      std::string name = FitField(s_.Account(a).name, 10);
      const Key k = program_.editor.Edit(name, RowOf(s_, a), kNameColumn,
                                         s_.BoxAttr[box_attr::kField], edit_mode::kExitOnExtended);
      s_.Account(a).name = FitField(name, 10);
      bool stay = false;
      if (s_.Account(a).name == kBlankName) {
        s_.Account(a).budget = 0;
        PrintBudget(a);
        bool named_after = false;
        for (int j = a + 1; j <= kLastAccount && !named_after; ++j)
          named_after = s_.Account(j).name != kBlankName;
        if (named_after)
          s_.Account(a).name = std::string(kDeletedName);
        else if (a == 1)
          s_.Account(a).name = std::string(kFallbackName);
        else
          stay = a < kLastAccount;  // a blank name with nothing after it: the end of the list
      }
      PrintName(a);
      // Erasing a name clears its budget, which gives the Expendable account more, unless the
      // budget was negative (money set aside each month): then it is checked like a budget.
      if (Affordable(expendable_before)) {
        PrintExpendableAmount();
        return {k, stay};
      }
      s_.Account(a).name = noted_name;
      s_.Account(a).budget = noted_budget;
      PrintBudget(a);
      ComputeExpendableAmount(s_);
    }
  }

  Ended EditType(int a) {
    std::string noted_type = s_.Account(a).type;
    const float noted_budget = s_.Account(a).budget;
    const float expendable_before = s_.ExpendableAmount;
    std::string type = FitField(s_.Account(a).type, 2);
    for (;;) {
      const Key k =
          program_.editor.Edit(type, RowOf(s_, a), kTypeColumn, s_.BoxAttr[box_attr::kField],
                               edit_mode::kExitOnExtended + edit_mode::kUpper);
      if (type == "  ") type = LettersOf(AccountType::kMonthlyVariable);
      if (!IsAccountType(type)) {
        ShowInvalidEntry(program_);
        type = "  ";
        noted_type = type;
        continue;
      }
      s_.Account(a).type = type;
      PrintType(a);
      if (AccountTypeOf(type) == AccountType::kExpendableSub) {
        s_.Account(a).budget = 0;
        PrintBudget(a);
      }
      if (type == noted_type) return {k};
      if (Affordable(expendable_before)) {
        PrintExpendableAmount();
        return {k};
      }
      // The refused change is undone whole: the budget an EX type cleared comes back too.
      s_.Account(a).type = noted_type;
      s_.Account(a).budget = noted_budget;
      PrintType(a);
      PrintBudget(a);
      type = FitField(noted_type, 2);
      // An unchanged type is not computed again: the refused figure must not stay behind.
      ComputeExpendableAmount(s_);
    }
  }

  Ended EditAmount(int a) {
    const float expendable_before = s_.ExpendableAmount;
    const Key k = EditAmountField(program_, s_.Account(a).budget, RowOf(s_, a), [&](float value) {
      const bool nothing = s_.Account(a).name == kDeletedName || s_.Account(a).name == kBlankName ||
                           s_.Account(a).Type() == AccountType::kExpendableSub;
      s_.Account(a).budget = nothing ? 0.0f : value;
      PrintBudget(a);
      return Affordable(expendable_before);
    });
    PrintExpendableAmount();
    return {k};
  }

  Program& program_;
  State& s_;
};

}  // namespace

void EditAccounts(Program& program) {
  AccountsEditor(program).Run();
}

void ShowAccountPage(Program& program) {
  const State& s = program.state;
  ListColours(program);
  for (int a = s.AccountPage; a < s.AccountPage + 20 && a <= kLastAccount; ++a) {
    const std::string number = (a < 10 ? " " : "") + PlainTextInt(a) + " ";
    program.screen.PrintAt(RowOf(s, a), 4,
                           number + "- " + FitField(s.Account(a).name, 10) + " <" +
                               FitField(s.Account(a).type, 2) +
                               "> = " + FormatAmount("$$####.##", s.Account(a).budget));
  }
}

}  // namespace pk
