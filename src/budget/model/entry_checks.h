// The checks of an entry form's fields as the cursor leaves them: each takes the field texts
// and the tables and says whether the field is taken and what the fields become. Nothing here
// shows, waits or writes; the forms draw the outcome and make the changes it names.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "budget/model/state.h"

namespace pk {

// What each field of an entry holds. A credit has no ID No.; its "From" is the payee, its
// income number the number.
enum class EntryField { kId, kDate, kPayee, kItem, kAmount, kNumber };
constexpr size_t kEntryFields = 6;

// The texts of an entry's fields, each at its field's width.
struct EntryTexts {
  std::array<std::string, kEntryFields> text;
  std::string& operator[](EntryField f) { return text[static_cast<size_t>(f)]; }
  const std::string& operator[](EntryField f) const { return text[static_cast<size_t>(f)]; }
};

// Which fields a check filled in (and so are to be drawn again).
class FilledFields {
 public:
  void Add(EntryField f) { bits_ |= 1u << static_cast<unsigned>(f); }
  bool Has(EntryField f) const { return (bits_ >> static_cast<unsigned>(f)) & 1u; }

 private:
  unsigned bits_ = 0;
};

enum class Verdict {
  kTaken,
  kInvalid,    // shown with the invalid-entry notice
  kNotBegun,   // a date of a later month than the begun one
  kClosedOut,  // a date of an earlier month
};

// The ID No. field. With F8 (`numbered`) it follows `last_id` by one (its last four
// characters, so 9999 gives "0000"), or is "...." when there is no number to follow; a blank
// one is "...."; it is left-justified, "...." when it holds a tab, and refused when it begins
// with a mark of the program's own records. A taken ID becomes the last ID.
struct IdCheck {
  Verdict verdict;
  std::string id;  // as completed, also when refused
};
IdCheck CheckIdField(const std::string& id, const std::string& last_id, bool numbered);

// A date field's text as a date, at the field's width: a blank field takes WorkingDate,
// anything else must be a valid month and day and becomes MM/DD; nothing for "%" anywhere or
// a text that is no date.
std::optional<std::string> DateOfField(const State& state, const std::string& date);

// The date field of an entry form: DateOfField, then checked against the begun month. A taken
// date becomes the working date (the form does that).
struct DateCheck {
  Verdict verdict;
  std::string date;  // at the field's width; drawn unless invalid
};
DateCheck CheckDateField(const State& state, const std::string& date);

// The amount field: "%" anywhere or a value above 9999.99 is invalid.
Verdict CheckAmountField(const std::string& amount);
// The amount field of an edit screen, which also refuses an amount below one cent.
Verdict CheckEditedAmount(const std::string& amount);

// The memorized entry of an account (slots 0..39, 0 living in memory only) or of an income
// (0..9); error 9 outside them.
MemorizedEntry& MemorizedOf(State& state, MonthIndexKind kind, int slot);
const MemorizedEntry& MemorizedOf(const State& state, MonthIndexKind kind, int slot);

// The account or income number field, completing the others from the memorized entry of the
// number. `memo` is the slot's memorized entry as it is left: an empty text that completed a
// field becomes blanks of that field's width and stays so in the slot.
struct NumberCheck {
  Verdict verdict = Verdict::kInvalid;
  EntryTexts entry;  // the fields as completed
  FilledFields filled;
  int slot = 0;           // the memorized entry used (0 for a blank number)
  bool has_slot = false;  // false for the Expendable account, which has none
  MemorizedEntry memo;    // that slot as left
};

// The debit form's Account No.: a typed 0 is no account, a number past the accounts (but the
// Expendable account 40) or of a deleted account is invalid, a blank one is invalid without an
// amount and otherwise becomes "40". The date takes WorkingDate when blank, then payee, item
// and amount complete from the account's memorized entry (slot 0 for a blank number).
NumberCheck CheckAccountField(const State& state, const EntryTexts& entry);
// The credit form's Income No.: as the account, but a blank one is taken as it is (slot 0
// completes the fields) and the date is not completed.
NumberCheck CheckIncomeField(const State& state, const EntryTexts& entry);

}  // namespace pk
