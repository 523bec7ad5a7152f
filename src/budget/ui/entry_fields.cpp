#include "budget/ui/entry_fields.h"

#include "basic/amount_format.h"
#include "basic/dates.h"
#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/ui/common_screens.h"
#include "platform/color_slots.h"

namespace pk {

namespace {

bool HasPercent(std::string_view text) {
  return text.find('%') != std::string_view::npos;
}

void PrintAmount(Program& program, const std::string& amount, int row, int col) {
  PrintField(program, row, col, FormatAmount("$####.##", NumericValue(amount)));
}

}  // namespace

void SetFieldColours(Program& program) {
  const State& s = program.state;
  program.screen.Color(s.ColorA[color_a::kHighlightBack], s.ColorB[color_b::kNormal]);
}

void PrintField(Program& program, int row, int col, std::string_view text) {
  SetFieldColours(program);
  program.screen.PrintAt(row, col, text);
}

bool CheckDateField(Program& program, std::string& date, int row, int col) {
  State& s = program.state;
  if (HasPercent(date)) {
    ShowInvalidEntry(program);
    return false;
  }
  if (IsBlank(date)) {
    date = FitField(s.WorkingDate, date.size());
  } else {
    const std::string normal = NormalizeDate(date);
    if (IsBlank(normal)) {
      ShowInvalidEntry(program);
      return false;
    }
    date = FitField(normal, date.size());
  }
  PrintField(program, row, col, date);
  const int month = RoundToInt(NumericValue(date.substr(0, 2)));
  if (month != s.CurrentMonth) {
    program.console.Pause(1000);
    ShowMessage(program, month > s.CurrentMonth ? "This month has not been begun!"
                                                : "This month has been closed out!");
    return false;
  }
  // Only a date that is accepted becomes the working date: a refused one must not come back
  // as the default of the next blank date.
  s.WorkingDate = date;
  return true;
}

bool CheckAmountField(Program& program, const std::string& amount, int row, int col) {
  if (HasPercent(amount) || NumericValue(amount) > 9999.99) {
    ShowInvalidEntry(program);
    return false;
  }
  PrintAmount(program, amount, row, col);
  return true;
}

void RecallText(std::string& field, std::string& memo) {
  if (!IsBlank(field)) return;
  if (memo.empty()) memo = std::string(field.size(), ' ');
  field = FitField(memo, field.size());
}

void RecallAmount(Program& program, std::string& field, float memo, int row, int col) {
  if (!IsBlank(field)) return;
  field = FitField(PlainTextBare(memo), field.size());
  PrintAmount(program, field, row, col);
}

}  // namespace pk
