// "Utilities/Configuration": a pop-up menu of nine items. Its highlight leads a first set-up:
// after a reset to the incomes editor, after the incomes editor to the accounts editor.
#include "budget/utilities/utilities_menu.h"

#include <string>
#include <string_view>
#include <vector>

#include "basic/dates.h"
#include "basic/error.h"
#include "basic/numbers.h"
#include "budget/files/balances_file.h"
#include "budget/files/config_file.h"
#include "budget/ui/common_screens.h"
#include "budget/utilities/month_unbegin.h"
#include "budget/utilities/resets.h"
#include "budget/utilities/restore_year_end.h"
#include "budget/utilities/table_editor.h"
#include "platform/color_slots.h"

namespace pk {

namespace {

// Each letter's position is its item number: 'g' is sixth, matching kRestoreItem. The letters, the
// constants below and the list in MenuItems must keep the same order.
constexpr std::string_view kHotKeys = "iacsugenr";  // lower case only, in item order
// Positions count from 1, which leaves 0 free to mean "leave the menu" in both Choose and Perform.
constexpr int kIncomesItem = 1, kAccountsItem = 2, kResetItem = 3, kSwitchItem = 4,
              kUnbeginItem = 5, kRestoreItem = 6, kYearEndItem = 7, kDateItem = 8, kReturnItem = 9;
constexpr int kDateRow = 14, kDateColumn = 47;

// Any other key counts as no, Enter included. An extended key is refused even if its code equals
// that of a letter.
bool IsYes(Key k) {
  return !k.extended && (k.code == 'Y' || k.code == 'y');
}

// Run from drive A: or B:, the utilities that copy to and from drive A: are not offered.
bool RunFromDiskette(const State& s) {
  // 65 and 66 are the character codes of 'A' and 'B'.
  return s.StartDrive == 65 || s.StartDrive == 66;
}

std::vector<std::string> MenuItems(const State& s) {
  const bool diskette = RunFromDiskette(s);
  return {"Incomes Configuration",
          "Accounts Configuration",
          "Config/Data Reset",
          s.DisplayMode != 0 ? "Switch to Mono Display " : "Switch to Color Display",
          "Un-Begin New Month",
          diskette ? "Copy Files (not available)" : "Get Files From Drive A:",
          diskette ? "End Year (not available)" : "End of Year",
          "New Working Date",
          "Return to Main Menu"};
}

// Carries out an item; returns the item to highlight next, or 0 to leave the menu.
int Perform(Program& program, int item) {
  State& s = program.state;
  switch (item) {
    case kIncomesItem:
      EditIncomes(program);
      // A count of 1 is what SetDefaultTables leaves, so the accounts are taken as not yet set up
      // and come next.
      return s.AccountCount == 1 ? kAccountsItem : kReturnItem;
    case kAccountsItem:
      EditAccounts(program);
      // The same test the other way round: whoever starts with the accounts is led to the incomes
      // while only the default one exists.
      return s.IncomeCount == 1 ? kIncomesItem : kReturnItem;
    case kResetItem:
      return ResetConfigData(program) ? kIncomesItem : kReturnItem;
    case kSwitchItem:
      SwitchDisplay(program);  // returns only when not confirmed
      return kReturnItem;
    case kUnbeginItem: {
      UnbeginMonth(program);
      return kReturnItem;
    }
    case kRestoreItem: {
      // RestoreFromA needs somewhere to put its result, but the menu ignores it. A completed
      // restore leaves by RestartRequest, so the return below follows only a restore that was
      // declined, failed or not offered.
      int result = 0;
      // The changed label does not stop the item from being chosen; this test does.
      if (!RunFromDiskette(s)) RestoreFromA(program, result);
      return kReturnItem;
    }
    case kYearEndItem:
      if (!RunFromDiskette(s)) EndOfYear(program);
      return kReturnItem;
    case kDateItem:
      NewWorkingDate(program);
      return kReturnItem;
    default:
      return 0;
  }
}

}  // namespace

// Runs items until Choose or Perform gives 0. Perform's answer becomes the next highlight: an
// accepted reset moves it from 3 to 1, and leaving the incomes editor with one account moves it on
// to 2. A RestartRequest is not caught here and ends the loop by passing through to the caller.
void UtilitiesMenu(Program& program) {
  const State& s = program.state;
  ShowTitle(program, " Pursekeep Utilities and Configuration ");
  ScreenKeeper whole_screen(program.screen);
  ChoiceMenu menu(program, MenuItems(s), 8, 32, s.BoxAttr[box_attr::kSubMenu],
                  s.ColorA[color_a::kDesktop], s.ColorB[color_b::kNormal],
                  s.ColorC[color_c::kBright], s.ColorA[color_a::kHighlightBack]);
  menu.Draw();
  int highlighted = 1;
  menu.DrawItem(highlighted, true);
  for (;;) {
    const int chosen = menu.Choose(highlighted, kHotKeys);
    if (chosen == 0) return;
    menu.DrawItem(highlighted, false);
    highlighted = Perform(program, chosen);
    if (highlighted == 0) return;
    menu.DrawItem(highlighted, true);
  }
}

void SwitchDisplay(Program& program) {
  State& s = program.state;
  Window window(program, 9, 36, 11, 58, s.BoxAttr[box_attr::kDisplaySwitch]);
  program.screen.Color(s.ColorB[color_b::kNormal], s.ColorA[color_a::kHighlightBack]);
  program.screen.PrintAt(10, 38, "Are You Sure (y/N)?");
  if (!IsYes(program.console.GetKey())) return;
  s.DisplayMode = s.DisplayMode == 0 ? 1 : 0;
  SaveConfig(program.files, program.state);
  throw RestartRequest();
}

void NewWorkingDate(Program& program) {
  State& s = program.state;
  Screen& screen = program.screen;
  ShowFooter(program, " Press <ENTER> to leave date " + s.WorkingDate + " ");
  {
    Window window(program, 10, 20, 15, 61, s.BoxAttr[box_attr::kForm]);
    screen.Color(s.ColorC[color_c::kBright], s.ColorA[color_a::kLabelBack]);
    screen.PrintAt(11, 25, "Entering a date here will change");
    screen.PrintAt(12, 25, "PURSEKEEP's working date.");
    screen.PrintAt(14, 30, "Enter new date:");
    screen.Color(s.ColorA[color_a::kDesktop], s.ColorB[color_b::kNormal]);
    screen.PrintAt(kDateRow, kDateColumn, "     ");

    const std::string blank(5, ' ');
    std::string field = blank;
    bool reset_month = false;
    for (;;) {
      const Key k = program.editor.Edit(field, kDateRow, kDateColumn, s.BoxAttr[box_attr::kField],
                                        edit_mode::kExitOnExtended + edit_mode::kUpper);
      if (k.extended && k.code == key::kCtrlF11) {
        reset_month = true;
        field = "*****";
        continue;
      }
      if ((!k.extended && k.code == key::kEsc) || field == blank) break;
      if (field.find('%') != std::string::npos) {
        field = blank;
        ShowInvalidEntry(program);
        continue;
      }
      const std::string date = NormalizeDate(field);
      if (date == blank) {
        ShowInvalidEntry(program);
        field = blank;
        continue;
      }
      s.WorkingDate = date;
      if (reset_month) {
        s.CurrentMonth = RoundToInt(NumericValue(date.substr(0, 2)));
        SaveBalances(program.files, program.state);
      }
      break;
    }
  }
  ShowFooter(program);
}

}  // namespace pk
