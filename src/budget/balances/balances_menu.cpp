// "Accounts Balances": the balances pop-up at the left and a menu of five actions at the right.
// The screen is a small transaction: a transfer, typed balances and a month beginning change
// the balances in memory only; "Save Changes & Exit" writes them, "Cancel Changes & Exit" (and
// Esc) puts every balance back as it was when the screen opened.

#include "budget/balances/balances_menu.h"

#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "basic/text.h"
#include "budget/balances/balance_editing.h"
#include "budget/balances/begin_new_month.h"
#include "budget/balances/transfer_form.h"
#include "budget/files/balances_file.h"
#include "budget/files/month_index.h"
#include "budget/ui/balance_popup.h"
#include "budget/ui/common_screens.h"
#include "budget/ui/posting_notices.h"
#include "platform/color_slots.h"

namespace pk {

namespace {

constexpr std::array<std::string_view, 5> kItems = {"Transfer Monies", "Edit Account Balances",
                                                    "Begin New Month", "Cancel Changes & Exit",
                                                    "Save Changes & Exit"};
constexpr std::string_view kLetters = "tebcs";  // lower case only, in item order
constexpr int kTransferItem = 1, kEditItem = 2, kBeginItem = 3, kCancelItem = 4, kSaveItem = 5;
constexpr int kTop = 9, kLeft = 44, kItemColumn = 46;
constexpr int kItemWidth = 21;  // the longest item

void ShowBalancesFooter(Program& program) {
  if (program.state.AccountCount > 17)
    ShowRightFooter(program, std::string_view{}, 1);
  else
    ShowFooter(program, std::string_view{});
}

class BalancesMenu {
 public:
  explicit BalancesMenu(Program& program)
      : program_(program),
        state_(program.state),
        balance_copy_(BalancesOf(program.state)),
        expendable_copy_(program.state.ExpendableBalance) {
    state_.AccountPage = 1;
  }

  void Run() {
    ScreenKeeper whole_screen(program_.screen);
    Draw();
    DrawItem(current_, true);
    for (;;) {
      program_.screen.Locate(1, 1);
      const Key k = program_.console.GetKey();
      const int code = k.code;
      // The cursor and function keys as keys: the letters "P", "H" and "<" share their codes.
      if (k.extended && (code == key::kDown || code == key::kUp)) {
        DrawItem(current_, false);
        current_ = code == key::kDown ? current_ % kSaveItem + 1
                                      : (current_ == 1 ? kSaveItem : current_ - 1);
        DrawItem(current_, true);
      } else if (k.extended && code == key::kF2) {
        ToggleAccountPage(program_);
      } else if (const int item = k.extended ? 0 : ChosenItem(code); item != 0) {
        if (CarryOut(item)) return;
      }
    }
  }

 private:
  int ChosenItem(int code) const {
    if (code == key::kEnter) return current_;
    if (code == key::kEsc) return kCancelItem;
    if (code <= 0 || code >= 128) return 0;
    // Caps Lock cannot be switched off from here: an upper-case letter is its hot key too.
    const auto letter = kLetters.find(static_cast<char>(std::tolower(code)));
    return letter == std::string_view::npos ? 0 : static_cast<int>(letter) + 1;
  }

  void Draw() {
    const State& s = state_;
    Screen& screen = program_.screen;
    const int bottom = kTop + static_cast<int>(kItems.size()) + 1;
    const int right = kLeft + kItemWidth + 7;
    screen.Frame(kTop, kLeft, bottom, right, s.BoxAttr[box_attr::kSubMenu]);
    screen.BlankRect(kTop + 1, kLeft + 1, bottom - 1, right - 1, s.BoxAttr[box_attr::kSubMenu]);
    for (int i = 1; i <= static_cast<int>(kItems.size()); ++i) DrawItem(i, false);
    if (s.DisplayMode == 0) {
      screen.Color(s.ColorA[color_a::kDesktop], s.ColorA[color_a::kDesktop]);
      for (int row = kTop + 1; row <= bottom + 1; ++row) screen.PrintAt(row, kLeft - 2, "  ");
      screen.PrintAt(bottom + 1, kLeft, std::string(right - kLeft - 1, ' '));
    }
  }

  void DrawItem(int i, bool highlighted) {
    const State& s = state_;
    if (highlighted)
      program_.screen.Color(s.ColorC[color_c::kBright], s.ColorA[color_a::kHighlightBack]);
    else
      program_.screen.Color(s.ColorA[color_a::kDesktop], s.ColorB[color_b::kNormal]);
    program_.screen.PrintAt(kTop + i, kItemColumn,
                            // Items are numbered from 1 on the screen.
                            "  " + FitField(kItems[static_cast<size_t>(i - 1)], kItemWidth) + "  ");
  }

  // Carries out an item; true when the menu is left.
  bool CarryOut(int item) {
    DrawItem(current_, false);
    switch (item) {
      case kTransferItem:
        TransferForm(program_, transfer_);
        current_ = kSaveItem;
        break;
      case kEditItem:
        EditWithSeparator();
        current_ = kSaveItem;
        break;
      case kBeginItem:
        if (pending_month_ == 0) {
          BeginNewMonth(program_, pending_month_);
          program_.screen.Color(state_.ColorB[color_b::kListLine],
                                state_.ColorA[color_a::kHighlightBack]);
          RefreshBalanceLines(program_);
          current_ = kSaveItem;
        }
        break;
      case kCancelItem:
        Cancel();
        return true;
      case kSaveItem:
        Save();
        return true;
    }
    ShowBalancesFooter(program_);
    DrawItem(current_, true);
    return false;
  }

  // While balances are typed F2 moves to the next line rather than paging, so the separator
  // loses its "<F2> for more" meanwhile.
  void EditWithSeparator() {
    const bool two_pages = state_.AccountCount > 20;
    const int separator_row = BalancePopupGeometry(state_).top + 21;
    if (two_pages) {
      program_.screen.Color(state_.ColorB[color_b::kListLine],
                            state_.ColorA[color_a::kHighlightBack]);
      program_.screen.PrintAt(separator_row, 5, std::string(28, '-'));
    }
    EditBalances(program_);
    if (two_pages) {
      program_.screen.Color(state_.ColorB[color_b::kListLine],
                            state_.ColorA[color_a::kHighlightBack]);
      program_.screen.PrintAt(separator_row, 5,
                              std::string(7, '-') + "<F2> for more" + std::string(8, '-'));
    }
  }

  void Cancel() {
    SetBalances(state_, balance_copy_);
    state_.ExpendableBalance = expendable_copy_;
    transfer_ = PendingTransfer{};
    pending_month_ = 0;
  }

  // A transfer or a month whose record cannot be posted (the user has been told why) is taken
  // back, so that no balance moves without its record and no month is begun without its marker.
  void Save() {
    ShowSavingNotice(program_);
    // The records, the index and the balances are saved together or not at all.
    FileAction action(program_.files);
    if (transfer_.flag == 1) {
      if (PostDebit(program_, transfer_.record, transfer_.receiving)) {
        SortDebitIndex(state_);
        SaveDebitIndex(program_.files, program_.state);
      } else {
        UndoTransfer(state_, transfer_);
      }
    }
    if (pending_month_ != 0) {
      ShowSavingNotice(program_);
      if (WritePreviousMonthNotations(program_, pending_month_)) {
        SortDebitIndex(state_);
        SaveDebitIndex(program_.files, program_.state);
        state_.CurrentMonth = static_cast<int16_t>(pending_month_);
      } else {
        ApportionMonthFunds(state_, -1);
      }
    }
    SaveBalances(program_.files, program_.state);
  }

  Program& program_;
  State& state_;
  const std::array<float, kAccountSlots + 1> balance_copy_;
  const float expendable_copy_;
  PendingTransfer transfer_;
  int pending_month_ = 0;
  int current_ = 1;
};

}  // namespace

void AccountBalances(Program& program) {
  State& s = program.state;
  ShowBalancesFooter(program);
  const PopupGeometry popup = BalancePopupGeometry(s);
  ScreenKeeper popup_area(program.screen, popup.top, 1, popup.top + popup.lines + 3, 34);
  s.AccountPage = 1;
  ShowBalancePopup(program, 0);
  BalancesMenu(program).Run();
}

}  // namespace pk
