#include "budget/ui/entry_fields.h"

#include "budget/ui/balance_popup.h"
#include "budget/ui/common_screens.h"
#include "budget/ui/income_list.h"
#include "platform/color_slots.h"

namespace pk {

EntryFieldTable::EntryFieldTable(const EntryLabels& labels) {
  const auto add = [this](FieldSpec spec, EntryField f) {
    specs.push_back(spec);
    holds.push_back(f);
  };
  if (labels.id) add({labels.id, 4, field_mode::kText}, EntryField::kId);
  add({"      Date", 5, field_mode::kText}, EntryField::kDate);
  add({labels.payee, 25, field_mode::kText}, EntryField::kPayee);
  add({"      Item", 18, field_mode::kText}, EntryField::kItem);
  add({"    Amount", 8, field_mode::kAmount}, EntryField::kAmount);
  add({labels.number, labels.number_width, field_mode::kNumber}, EntryField::kNumber);
}

int EntryFieldTable::FieldOf(EntryField f) const {
  for (size_t i = 0; i < holds.size(); ++i)
    if (holds[i] == f) return static_cast<int>(i);
  return -1;
}

void ShowSideBox(Program& program, SideBox side) {
  if (side == SideBox::kAccountBalances) {
    program.state.AccountPage = 1;
    ShowBalancePopup(program, 0);
  } else {
    ShowIncomeList(program, 1);
  }
}

void ShowFormTitle(Program& program, SideBox side, std::string_view title) {
  if (side == SideBox::kAccountBalances && program.state.AccountCount >= 17) {
    ShowRightTitle(program, title);
  } else {
    ShowTitle(program, title);
  }
}

void ShowFormFooter(Program& program, SideBox side, std::string_view footer,
                    std::string_view right_footer) {
  if (side == SideBox::kAccountBalances && program.state.AccountCount >= 18) {
    ShowRightFooter(program, right_footer, 1);
  } else {
    ShowFooter(program, footer);
  }
}

void SetFieldColours(Program& program) {
  const State& s = program.state;
  program.screen.Color(s.ColorA[color_a::kHighlightBack], s.ColorB[color_b::kNormal]);
}

void PrintField(Program& program, int row, int col, std::string_view text) {
  SetFieldColours(program);
  program.screen.PrintAt(row, col, text);
}

}  // namespace pk
