#include "budget/ui/field_cycle.h"

#include "budget/model/state.h"
#include "platform/color_slots.h"
#include "platform/screen.h"

namespace pk {

FieldCycle::FieldCycle(std::span<const FieldSpec> fields, FieldLayout layout, CycleRules rules)
    : fields_(fields), layout_(layout), rules_(rules), texts_(fields.size()) {}

void FieldCycle::DrawLabels(Program& program) const {
  const State& s = program.state;
  program.screen.Color(s.ColorC[color_c::kBright], s.ColorA[color_a::kLabelBack]);
  for (int f = 0; f <= last(); ++f)
    program.screen.PrintAt(RowOf(f), layout_.label_col, fields_[Index(f)].label);
}

void FieldCycle::Blank(int field) {
  Text(field) = std::string(static_cast<size_t>(width(field)), ' ');
}

Key FieldCycle::Edit(Program& program) {
  return program.editor.Edit(Text(field_), RowOf(field_), layout_.field_col,
                             program.state.BoxAttr[box_attr::kField], fields_[Index(field_)].mode);
}

void FieldCycle::Next() {
  if (field_ < last())
    ++field_;
  else if (rules_.wrap)
    field_ = 0;
}

bool FieldCycle::Move(Key k) {
  if (!k.extended) {
    Next();
    return true;
  }
  switch (k.code) {
    case key::kDown:
      Next();
      return true;
    case key::kUp:
      if (field_ > 0) --field_;
      return true;
    case key::kF9:
      if (!rules_.f9_to_last) return false;
      field_ = last();
      return true;
    default:
      return false;
  }
}

}  // namespace pk
