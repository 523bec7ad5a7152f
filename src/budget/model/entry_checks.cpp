#include "budget/model/entry_checks.h"

#include <string_view>
#include <utility>

#include "basic/dates.h"
#include "basic/error.h"
#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/model/entry_ids.h"

namespace pk {

namespace {

bool HasPercent(std::string_view text) {
  return text.find('%') != std::string_view::npos;
}

// A blank field takes the memorized text; an empty one becomes blanks of the field's width,
// which then stay in the slot.
void RecallText(std::string& field, std::string& memo) {
  if (!IsBlank(field)) return;
  if (memo.empty()) memo = std::string(field.size(), ' ');
  field = FitField(memo, field.size());
}

// Payee, item and amount from the slot's memorized entry, where they are blank.
void Complete(NumberCheck& c) {
  EntryTexts& e = c.entry;
  for (EntryField f : {EntryField::kPayee, EntryField::kItem}) {
    if (!IsBlank(e[f])) continue;
    RecallText(e[f], f == EntryField::kPayee ? c.memo.payee : c.memo.item);
    c.filled.Add(f);
  }
  std::string& amount = e[EntryField::kAmount];
  if (IsBlank(amount)) {
    amount = FitField(PlainTextBare(c.memo.amount), amount.size());
    c.filled.Add(EntryField::kAmount);
  }
}

// The number typed in the field: a non-blank text of value 0 counts as 99 (no such number).
int TypedNumber(const std::string& text) {
  const int n = RoundToInt(NumericValue(text));
  return !IsBlank(text) && n == 0 ? 99 : n;
}

}  // namespace

const MemorizedEntry& MemorizedOf(const State& s, MonthIndexKind kind, int slot) {
  if (kind == MonthIndexKind::kCredits) return s.Income(slot).memo;
  // The Expendable account keeps no memorized entry.
  if (slot >= kExpendable) throw BasicError(err::kSubscriptOutOfRange, "memorized entry");
  return s.Account(slot).memo;
}

MemorizedEntry& MemorizedOf(State& s, MonthIndexKind kind, int slot) {
  return const_cast<MemorizedEntry&>(MemorizedOf(std::as_const(s), kind, slot));
}

IdCheck CheckIdField(const std::string& typed, const std::string& last_id, bool numbered) {
  std::string id = typed;
  if (numbered) {
    const double last = NumericValue(last_id);
    if (last > 0) {
      const std::string next = PlainText(static_cast<float>(last + 1));
      id = next.size() > 4 ? next.substr(next.size() - 4) : next;
    } else {
      id = entry_id::kNoNumber;
    }
  } else if (IsBlank(id)) {
    id = entry_id::kNoNumber;
  }
  id = FitField(TrimLeft(id), 4);
  if (id.find('\t') != std::string::npos) id = entry_id::kNoNumber;
  return {IsReservedId(id) ? Verdict::kInvalid : Verdict::kTaken, id};
}

std::optional<std::string> DateOfField(const State& s, const std::string& typed) {
  if (HasPercent(typed)) return std::nullopt;
  if (IsBlank(typed)) return FitField(s.WorkingDate, typed.size());
  const std::string normal = NormalizeDate(typed);
  if (IsBlank(normal)) return std::nullopt;
  return FitField(normal, typed.size());
}

DateCheck CheckDateField(const State& s, const std::string& typed) {
  const std::optional<std::string> dated = DateOfField(s, typed);
  if (!dated) return {Verdict::kInvalid, typed};
  const std::string& date = *dated;
  const int month = RoundToInt(NumericValue(date.substr(0, 2)));
  if (month == s.CurrentMonth) return {Verdict::kTaken, date};
  return {month > s.CurrentMonth ? Verdict::kNotBegun : Verdict::kClosedOut, date};
}

Verdict CheckAmountField(const std::string& amount) {
  return HasPercent(amount) || NumericValue(amount) > 9999.99 ? Verdict::kInvalid : Verdict::kTaken;
}

Verdict CheckEditedAmount(const std::string& amount) {
  if (HasPercent(amount)) return Verdict::kInvalid;
  const double value = NumericValue(amount);
  return value > 9999.99 || value < 0.01 ? Verdict::kInvalid : Verdict::kTaken;
}

NumberCheck CheckAccountField(const State& s, const EntryTexts& entry) {
  NumberCheck c;
  c.entry = entry;
  std::string& account = c.entry[EntryField::kNumber];
  const bool blank = IsBlank(account);
  const int n = TypedNumber(account);
  if ((n > s.AccountCount && n != kExpendable) || IsDeleted(s.Account(n).name)) return c;
  if (blank) {
    if (IsBlank(entry[EntryField::kAmount])) return c;
    account = kExpendableText;
    c.filled.Add(EntryField::kNumber);
  }
  if (IsBlank(c.entry[EntryField::kDate])) {
    c.entry[EntryField::kDate] = s.WorkingDate;
    c.filled.Add(EntryField::kDate);
  }
  // Accounts 1 to 39 have a memorized entry, and a blank account number the memory-only slot
  // 0; the Expendable account has none, so its fields are completed as from an empty slot.
  c.slot = n;
  c.has_slot = n < kExpendable;
  if (c.has_slot) c.memo = MemorizedOf(s, MonthIndexKind::kDebits, n);
  Complete(c);
  c.verdict = Verdict::kTaken;
  return c;
}

NumberCheck CheckIncomeField(const State& s, const EntryTexts& entry) {
  NumberCheck c;
  c.entry = entry;
  const int n = TypedNumber(entry[EntryField::kNumber]);
  if (n > s.IncomeCount || IsDeleted(s.Income(n).name)) return c;
  // A blank income number completes from the memory-only slot 0.
  c.slot = n;
  c.has_slot = true;
  c.memo = MemorizedOf(s, MonthIndexKind::kCredits, n);
  Complete(c);
  c.verdict = Verdict::kTaken;
  return c;
}

}  // namespace pk
