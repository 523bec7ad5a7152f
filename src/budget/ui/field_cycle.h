// The field cycle shared by the two entry forms and the two edit screens: a table of fields,
// the field being edited, and the moves of Enter, Down, Up and F9. Each screen keeps its own
// checks and its own function keys; the cycle only edits and moves.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "budget/ui/program.h"
#include "platform/console.h"
#include "platform/field_editor.h"

namespace pk {

// The editor modes of the entry fields; with each, an extended key the editor does not use
// ends the edit so the screen can act on it.
namespace field_mode {
constexpr int kText = edit_mode::kExitOnExtended + edit_mode::kUpper;
constexpr int kAmount = edit_mode::kExitOnExtended + edit_mode::kNumberChars;
constexpr int kNumber = edit_mode::kExitOnExtended + edit_mode::kDigits;
}  // namespace field_mode

// One field of a form: its label, its width in characters and the field editor's mode.
struct FieldSpec {
  const char* label;
  int width;
  int mode;
};

// Where a form stands on the screen: fields are two rows apart from first_row on.
struct FieldLayout {
  int first_row;
  int label_col;
  int field_col;
};

// What the cycle does past the last field, and whether F9 jumps to the last field.
struct CycleRules {
  bool wrap;        // past the last field back to the first; otherwise the last field stays
  bool f9_to_last;  // F9 moves to the last field
};

class FieldCycle {
 public:
  FieldCycle(std::span<const FieldSpec> fields, FieldLayout layout, CycleRules rules);

  int field() const { return field_; }
  int RowOf(int field) const { return layout_.first_row + 2 * field; }
  int field_col() const { return layout_.field_col; }
  int width(int field) const { return fields_[Index(field)].width; }
  std::string& Text(int field) { return texts_[Index(field)]; }

  // Prints every label in the form's label colours.
  void DrawLabels(Program& program) const;
  // Fills a field with blanks of its width.
  void Blank(int field);
  // Back to the first field.
  void Restart() { field_ = 0; }
  // To a field of the table (a form that fills its fields puts the cursor where the user
  // has to go on).
  void GoTo(int field) { field_ = field < 0 ? 0 : field > last() ? last() : field; }

  // Edits the current field in the editing colours; returns the key that ended the edit.
  Key Edit(Program& program);

  // Moves for a key that ended an accepted field: Enter and Down to the next field, Up to the
  // one before (the first field stays), F9 to the last when the rules say so. Returns false
  // for any other key, which is the screen's to handle.
  bool Move(Key k);
  void Next();

 private:
  size_t Index(int field) const { return static_cast<size_t>(field); }
  int last() const { return static_cast<int>(fields_.size()) - 1; }

  std::span<const FieldSpec> fields_;
  FieldLayout layout_;
  CycleRules rules_;
  std::vector<std::string> texts_;
  int field_ = 0;
};

}  // namespace pk
