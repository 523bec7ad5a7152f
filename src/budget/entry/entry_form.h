// The one entry form behind "Enter Checks and Debits" and "Enter Deposits and Credits": its
// field cycle, checks, F6, F7, F4 and F10, and the saving of its index when it is unwound. A
// FormKind says what tells the two apart; debit_form.cpp and credit_form.cpp each hold one.
#pragma once

#include <string>

#include "budget/books/posting.h"
#include "budget/model/entry_checks.h"
#include "budget/ui/entry_fields.h"
#include "budget/ui/field_cycle.h"
#include "budget/ui/program.h"

namespace pk {

struct FormKind {
  MonthIndexKind index;  // the month index and the kind of imported entries it takes
  EntryLabels labels;
  FieldLayout layout;
  const char* title;
  struct {
    int top, left, bottom, right;
  } frame;
  SideBox side;
  // F6 on the number field memorizes the entry for numbers first..last.
  struct {
    int first, last;
  } memorized;
  // The number field's check, with the completion of the other fields.
  NumberCheck (*check_number)(const State& state, const EntryTexts& entry);
  // F10 posts only an entry with an amount of at least 0.01 that this also lets through
  // (every one when there is none).
  bool (*may_post)(const State& state, const EntryTexts& entry);
  // Posts the entry; true when it was posted (a refusal has been shown).
  bool (*post)(Program& program, const EntryTexts& entry, const PostStep& also);
};

void RunEntryForm(Program& program, const FormKind& kind);

}  // namespace pk
