#include "budget/utilities/table_editor.h"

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

// What the editor changes of one row: an account's budget or an income's amount.
struct TableRow {
  std::string& name;
  std::string& type;
  float& amount;
};

struct TableKind {
  int last;  // rows 1..last
  struct Box {
    int top, left, bottom, right;
    std::string_view title;  // on the top frame row
    int title_col;
  };
  // The list: its title, the rows, and the total (the Expendable amount or the monthly income)
  // beneath them at column 28, under a rule.
  Box list;
  void (*draw_rows)(Program& program);
  int total_row;
  std::string_view total_label;
  int total_label_col;
  // The types box: the types the editor takes, one a line from column 50.
  Box types;
  std::array<std::string_view, 5> type_lines;  // an empty one is not printed
  std::array<std::string_view, 5> menu;
  // With more rows than one page holds: twenty at a time, F2 in the menu and moving past a
  // page's end turn the page, and the footers are drawn on the right of the list. Otherwise
  // moving past the last row comes back to the first.
  bool paged;
  std::string_view fallback_name;  // the first row's name when it is erased with none after it

  TableRow (*row)(State& state, int n);
  int (*row_on_screen)(const State& state, int n);
  bool (*is_type)(std::string_view letters);        // the types the editor takes
  std::string_view (*blank_type)();                 // what a blank type becomes
  bool (*clears_amount)(std::string_view letters);  // a type that keeps no amount
  // The figures that follow from the table, worked out again after each change; the one
  // shown beneath it.
  void (*compute)(State& state);
  float State::*total;
  // "Cancel All Changes & Exit": the table (and the figures) as they stood when it opened.
  void (*put_back)(State& state, const State& opened);
  // "Save Changes & Exit": the rows with a name are counted, and $config.dat is written (with
  // $account.bal beside it, both or neither, where the balances depend on the table).
  int16_t State::*count;
  bool saves_balances;
};

constexpr int kNameColumn = 10, kTypeColumn = 22, kAmountColumn = 28;
constexpr int kSecondPage = 20;  // a paged table's second page starts at row 20
const std::string kBlankName(10, ' ');
constexpr std::string_view kTooMuch = "Expenses would exceed your Income!";

class TableEditor {
 public:
  TableEditor(Program& program, const TableKind& kind)
      : program_(program), s_(program.state), kind_(kind) {}

  // The windows give back what they covered in reverse order as the editor closes.
  void Run() {
    if (kind_.paged) s_.AccountPage = 1;  // the list opens on its first page
    const TableKind::Box& l = kind_.list;
    Window list(program_, l.top, l.left, l.bottom, l.right, s_.BoxAttr[box_attr::kConfigList]);
    DrawList();
    const TableKind::Box& t = kind_.types;
    Window types(program_, t.top, t.left, t.bottom, t.right, s_.BoxAttr[box_attr::kConfigList]);
    DrawTypes();
    ScreenKeeper whole_screen(program_.screen);
    const State opened = s_;
    if (kind_.paged) ShowRightFooter(program_, std::string_view{}, 0);
    const auto perform = [&](int item) { return Perform(item, opened); };
    std::array<std::string, 5> menu;
    for (size_t i = 0; i < menu.size(); ++i) menu[i] = kind_.menu[i];
    if (!kind_.paged) {
      RunConfigEditMenu(program_, menu, perform);
      return;
    }
    RunConfigEditMenu(program_, menu, perform, [&] {
      if (s_.AccountCount <= kSecondPage) return;
      TurnPage(s_.AccountPage == 1 ? kSecondPage : 1);
    });
  }

 private:
  TableRow Row(int n) { return kind_.row(s_, n); }
  int RowOnScreen(int n) const { return kind_.row_on_screen(s_, n); }

  void Title(const TableKind::Box& box) {
    program_.screen.Color(s_.ColorC[color_c::kBright], s_.ColorA[color_a::kHighlightBack]);
    program_.screen.PrintAt(box.top, box.title_col, box.title);
  }

  void DrawList() {
    Title(kind_.list);
    kind_.draw_rows(program_);
    ListColours(program_);
    program_.screen.PrintAt(kind_.total_row - 1, 29, "--------");
    program_.screen.PrintAt(kind_.total_row, kind_.total_label_col, kind_.total_label);
    PrintTotal();
  }

  void DrawTypes() {
    Title(kind_.types);
    ListColours(program_);
    int row = kind_.types.top + 1;
    for (std::string_view line : kind_.type_lines)
      if (!line.empty()) program_.screen.PrintAt(row++, 50, line);
  }

  void Print(int n, int col, std::string_view text) {
    ListColours(program_);
    program_.screen.PrintAt(RowOnScreen(n), col, text);
  }
  void PrintAmount(int n) { Print(n, kAmountColumn, FormatAmount("$$####.##", Row(n).amount)); }
  void PrintName(int n) { Print(n, kNameColumn, Row(n).name); }
  void PrintType(int n) { Print(n, kTypeColumn, Row(n).type); }
  void PrintTotal() {
    ListColours(program_);
    program_.screen.PrintAt(kind_.total_row, kAmountColumn,
                            FormatAmount("$$####.##", s_.*kind_.total));
  }

  void FieldFooter(std::string_view text) {
    if (kind_.paged) {
      ShowRightFooter(program_, text, 0);
    } else {
      ShowFooter(program_, text);
    }
  }

  // Works the figures out again; false (after telling the user) when the change would leave
  // less than nothing for the Expendable account. A configuration that was short already (an
  // old file) only refuses changes that make it shorter still, so the user can always get out.
  bool Affordable(float expendable_before) {
    kind_.compute(s_);
    if (s_.ExpendableAmount >= 0 || s_.ExpendableAmount >= expendable_before) return true;
    ShowMessage(program_, std::string(kTooMuch));
    return false;
  }

  int Perform(int item, const State& opened) {
    switch (item) {
      case 1:
        EditFields(&TableEditor::EditName);
        FieldFooter({});
        return 2;
      case 2:
        EditFields(&TableEditor::EditType);
        FieldFooter({});
        return 3;
      case 3:
        EditFields(&TableEditor::EditAmount);
        FieldFooter({});
        return 5;
      case 4:
        kind_.put_back(s_, opened);
        return 0;
      default: {
        int count = 0;
        for (int n = 1; n <= kind_.last; ++n)
          if (Row(n).name != kBlankName) ++count;
        s_.*kind_.count = static_cast<int16_t>(count);
        if (!kind_.saves_balances) {
          SaveConfig(program_.files, program_.state);
          return 0;
        }
        FileAction save(program_.files);  // both files or neither
        SaveConfig(program_.files, program_.state);
        SaveBalances(program_.files, program_.state);
        return 0;
      }
    }
  }

  void TurnPage(int page) {
    s_.AccountPage = static_cast<int16_t>(page);
    kind_.draw_rows(program_);
  }

  // What a field editor ended on, and whether the cursor must stay on its row.
  struct Ended {
    Key key;
    bool stay = false;
  };
  // One field editor, row after row, until Esc or Enter. On a paged table moving past row 20
  // or back from row 21 turns the page and the last row stays; otherwise the rows go round.
  void EditFields(Ended (TableEditor::*edit)(int)) {
    FieldFooter(FieldFooterText());
    int n = kind_.paged && s_.AccountPage != 1 ? kSecondPage + 1 : 1;
    for (;;) {
      const Ended ended = (this->*edit)(n);
      switch (ExitOf(ended.key)) {
        case FieldExit::kMenu:
          return;
        case FieldExit::kPrevious:
          if (kind_.paged && n == kSecondPage + 1 && s_.AccountPage == kSecondPage) {
            TurnPage(1);
            n = kSecondPage;
          } else if (n > 1) {
            --n;
          }
          break;
        case FieldExit::kNext:
          if (ended.stay) break;
          if (!kind_.paged) {
            n = n % kind_.last + 1;
            break;
          }
          if (n == kind_.last) break;
          if (n == kSecondPage && s_.AccountPage == 1) TurnPage(kSecondPage);
          ++n;
          break;
      }
    }
  }

  Ended EditName(int n) {
    TableRow row = Row(n);
    const std::string noted_name = row.name;
    const float noted_amount = row.amount;
    const float expendable_before = s_.ExpendableAmount;
    for (;;) {
      std::string name = FitField(row.name, 10);
      const Key k = program_.editor.Edit(name, RowOnScreen(n), kNameColumn,
                                         s_.BoxAttr[box_attr::kField], edit_mode::kExitOnExtended);
      row.name = FitField(name, 10);
      bool stay = false;
      if (row.name == kBlankName) {
        row.amount = 0;
        PrintAmount(n);
        bool named_after = false;
        for (int j = n + 1; j <= kind_.last && !named_after; ++j)
          named_after = Row(j).name != kBlankName;
        if (named_after)
          row.name = std::string(kDeletedName);
        else if (n == 1)
          row.name = std::string(kind_.fallback_name);
        else
          stay = n < kind_.last;  // a blank name with nothing after it: the end of the list
      }
      PrintName(n);
      // Erasing a name clears its amount, which gives the Expendable account more, unless the
      // amount was negative (money set aside each month): then it is checked like an amount.
      if (Affordable(expendable_before)) {
        PrintTotal();
        return {k, stay};
      }
      row.name = noted_name;
      row.amount = noted_amount;
      PrintAmount(n);
      kind_.compute(s_);
    }
  }

  Ended EditType(int n) {
    TableRow row = Row(n);
    std::string noted_type = row.type;
    const float noted_amount = row.amount;
    const float expendable_before = s_.ExpendableAmount;
    std::string type = FitField(row.type, 2);
    for (;;) {
      const Key k =
          program_.editor.Edit(type, RowOnScreen(n), kTypeColumn, s_.BoxAttr[box_attr::kField],
                               edit_mode::kExitOnExtended + edit_mode::kUpper);
      if (type == "  ") type = kind_.blank_type();
      if (!kind_.is_type(type)) {
        ShowInvalidEntry(program_);
        type = "  ";
        noted_type = type;
        continue;
      }
      row.type = type;
      PrintType(n);
      if (kind_.clears_amount(type)) {
        row.amount = 0;
        PrintAmount(n);
      }
      if (type == noted_type) return {k};
      if (Affordable(expendable_before)) {
        PrintTotal();
        return {k};
      }
      // The refused change is undone whole: the amount a type cleared comes back too.
      row.type = noted_type;
      row.amount = noted_amount;
      PrintType(n);
      PrintAmount(n);
      type = FitField(noted_type, 2);
      // An unchanged type is not computed again: the refused figures must not stay behind to
      // be saved.
      kind_.compute(s_);
    }
  }

  Ended EditAmount(int n) {
    TableRow row = Row(n);
    const float expendable_before = s_.ExpendableAmount;
    const Key k = EditAmountField(program_, row.amount, RowOnScreen(n), [&](float value) {
      const bool nothing =
          row.name == kDeletedName || row.name == kBlankName || kind_.clears_amount(row.type);
      row.amount = nothing ? 0.0f : value;
      PrintAmount(n);
      return Affordable(expendable_before);
    });
    PrintTotal();
    return {k};
  }

  Program& program_;
  State& s_;
  const TableKind& kind_;
};

// The two tables ---------------------------------------------------------------------------

TableRow AccountRowOf(State& s, int a) {
  AccountRow& row = s.Account(a);
  return {row.name, row.type, row.budget};
}

// The row of account a on the current page: a + 1 on page 1, a - 18 on page 20.
int AccountRowOnScreen(const State& s, int account) {
  return account - s.AccountPage + 2;
}

void ShowAccountRows(Program& program) {
  const State& s = program.state;
  ListColours(program);
  for (int a = s.AccountPage; a < s.AccountPage + 20 && a < kExpendable; ++a) {
    const std::string number = (a < 10 ? " " : "") + PlainTextInt(a) + " ";
    program.screen.PrintAt(AccountRowOnScreen(s, a), 4,
                           number + "- " + FitField(s.Account(a).name, 10) + " <" +
                               FitField(s.Account(a).type, 2) +
                               "> = " + FormatAmount("$$####.##", s.Account(a).budget));
  }
}

std::string_view MonthlyVariable() {
  return LettersOf(AccountType::kMonthlyVariable);
}

bool IsAccountType(std::string_view letters) {
  return AccountTypeOf(letters) != AccountType::kUnknown;
}

// An Expendable sub-account's spending is charged to the Expendable account: it has no budget.
bool KeepsNoBudget(std::string_view letters) {
  return AccountTypeOf(letters) == AccountType::kExpendableSub;
}

void PutBackAccounts(State& s, const State& opened) {
  s.Accounts() = opened.Accounts();
  s.ExpendableAmount = opened.ExpendableAmount;
}

TableRow IncomeRowOf(State& s, int i) {
  IncomeRow& row = s.Income(i);
  return {row.name, row.type, row.amount};
}

int IncomeRowOnScreen(const State&, int income) {
  return 7 + income;
}

void ShowIncomeRows(Program& program) {
  const State& s = program.state;
  for (int i = 1; i <= kIncomeSlots; ++i) {
    ListColours(program);
    program.screen.PrintAt(IncomeRowOnScreen(s, i), 4,
                           " " + PlainTextInt(i) + " - " + FitField(s.Income(i).name, 10));
    program.screen.PrintAt(IncomeRowOnScreen(s, i), 21,
                           "<" + FitField(s.Income(i).type, 2) + "> = ");
    ListColours(program);
    program.screen.PrintAt(IncomeRowOnScreen(s, i), 28,
                           FormatAmount("$$####.##", s.Income(i).amount));
  }
}

std::string_view Unscheduled() {
  return LettersOf(IncomeType::kUnscheduled);
}

bool IsIncomeType(std::string_view letters) {
  const IncomeType t = IncomeTypeOf(letters);
  return t != IncomeType::kUnknown && t != IncomeType::kYearly;
}

// An unscheduled income has no amount to budget: each deposit of it goes to Expendable whole.
bool KeepsNoAmount(std::string_view letters) {
  return IncomeTypeOf(letters) == IncomeType::kUnscheduled;
}

// The monthly income follows from the incomes, and the Expendable amount from it.
void ComputeIncomeFigures(State& s) {
  ComputeMonthlyIncome(s);
  ComputeExpendableAmount(s);
}

void PutBackIncomes(State& s, const State& opened) {
  s.Incomes() = opened.Incomes();
  s.MonthlyIncome = opened.MonthlyIncome;
  ComputeIncomeFigures(s);
}

constexpr TableKind kAccountsTable = {
    kAccountSlots - 1,
    {1, 3, 24, 39, "[ Accounts Configuration ]", 8},
    ShowAccountRows,
    23,
    "40 - Expendable Acct = ",
    5,
    {5, 48, 10, 71, "[ Account  Types ]", 51},
    {"EF = Monthly Fixed", "EV = Monthly Varible", "EW = Weekly", "EX = Expendable Sub", ""},
    {"Edit Account Name", "Edit Account Type", "Edit Account Amount", "Cancel All Changes & Exit",
     "Save Changes & Exit"},
    true,
    "Misc.     ",
    AccountRowOf,
    AccountRowOnScreen,
    IsAccountType,
    MonthlyVariable,
    KeepsNoBudget,
    ComputeExpendableAmount,
    &State::ExpendableAmount,
    PutBackAccounts,
    &State::AccountCount,
    false,
};

constexpr TableKind kIncomesTable = {
    kIncomeSlots,
    {6, 3, 19, 38, "[ Incomes Configuration ]", 9},
    ShowIncomeRows,
    18,
    "Monthly Income = ",
    6,
    {4, 48, 10, 71, "[ Income Types ]", 52},
    {"IW = Weekly", "IB = Every Two Weeks", "IS = Twice a Month", "IM = Monthly",
     "IX = Unscheduled"},
    {"Edit Incomes Name", "Edit Incomes Type", "Edit Incomes Amount", "Cancel All Changes & Exit",
     "Save Changes & Exit"},
    false,
    "Income    ",
    IncomeRowOf,
    IncomeRowOnScreen,
    IsIncomeType,
    Unscheduled,
    KeepsNoAmount,
    ComputeIncomeFigures,
    &State::MonthlyIncome,
    PutBackIncomes,
    &State::IncomeCount,
    true,
};

}  // namespace

void EditAccounts(Program& program) {
  TableEditor(program, kAccountsTable).Run();
}

void EditIncomes(Program& program) {
  TableEditor(program, kIncomesTable).Run();
}

}  // namespace pk
