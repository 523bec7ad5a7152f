#include "budget/entry/imported_entries.h"

#include <cstdio>

#include "basic/error.h"
#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/files/file_names.h"
#include "budget/files/transaction_record.h"
#include "budget/model/entry_ids.h"
#include "budget/ui/common_screens.h"
#include "platform/color_slots.h"

namespace pk {

namespace {

// With a cap of 99, a count of 99 shows as "99" and 120 as "99+", which bounds the length of the
// footer.
std::string CountText(size_t n, size_t cap) {
  return n > cap ? std::to_string(cap) + "+" : std::to_string(n);
}

}  // namespace

ImportedEntries::ImportedEntries(Program& program, QueuedEntry::Kind kind)
    : program_(program), kind_(kind) {
  // A queue that cannot be used never keeps the form from its work. A damaged one (not a
  // queue, past its bound, a link) is set aside, which the box says once, as the next visit
  // finds none; where even that fails, the form goes on without imported entries. One that
  // cannot be read now (an I/O error) is left as it is for the next visit.
  try {
    queue_ = ReadImportQueue(program.files);
  } catch (const QueueDamaged&) {
    queue_ = {};
    ShowMessage(program, "The import queue is damaged!");
    try {
      SetAsideImportQueue(program.files);
    } catch (const BasicError&) {
    }
  } catch (const BasicError&) {
    queue_ = {};
    ShowMessage(program, "The import queue cannot be read!");
  }
}

// The pointer refers into queue_, which Posted and Drop replace, so don't keep it across either
// call.
const QueuedEntry* ImportedEntries::Next() {
  const size_t n = queue_.entries.size();
  const size_t start = current_ ? *current_ + 1 : 0;
  for (size_t step = 0; step < n; ++step) {
    // With 4 entries and entry 2 in the form, the search runs 3, 0, 1, 2. The current entry comes
    // last, so it is offered again when no other waits.
    const size_t i = (start + step) % n;
    const QueuedEntry& e = queue_.entries[i];
    if (e.kind == kind_ && e.state == QueuedEntry::State::kWaiting) {
      current_ = i;
      return &e;
    }
  }
  current_.reset();
  return nullptr;
}

const QueuedEntry* ImportedEntries::current() const {
  return current_ ? &queue_.entries[*current_] : nullptr;
}

// A typed entry gives an empty step, which the post skips. Otherwise the step captures this and
// reads current_ when it runs, so the object must still exist and the entry must still be in the
// form.
PostStep ImportedEntries::LeaveQueue() {
  if (!current_) return {};
  return [this] {
    ImportQueue after = queue_;
    after.entries[*current_].state = QueuedEntry::State::kPosted;
    WriteImportQueue(program_.files, after);
    written_ = std::move(after);
  };
}

void ImportedEntries::Posted() {
  if (written_) queue_ = std::move(*written_);
  written_.reset();
  current_.reset();
}

void ImportedEntries::Drop() {
  if (!current_) return;
  ImportQueue after = queue_;
  after.entries[*current_].state = QueuedEntry::State::kDropped;
  // The file is written before memory changes: if the write throws, the entry is still waiting and
  // still in the form.
  WriteImportQueue(program_.files, after);
  queue_ = std::move(after);
  current_.reset();
}

std::string ImportedFooter(size_t waiting) {
  return " <F7> = Imported (" + CountText(waiting, 9999) +
         ")   <F10> = Save Entry   <ESC> = Exit (Without Saving) ";
}

std::string ImportedRightFooter(size_t waiting) {
  return " <F7>=" + CountText(waiting, 99) + " Imported <F10>=Save <ESC>=Exit";
}

namespace {

// The last record of a file whose payee field matches, by the number in its last field;
// `usable` says which records and numbers count.
template <typename Usable>
std::string LastNumberOf(Program& program, std::string_view file, const std::string& payee,
                         Usable usable) {
  if (IsBlank(payee) || !program.files.Exists(file)) return {};
  // Both sides are compared without trailing blanks, and the wanted text is first cut to 25
  // characters, so a longer payee still matches its stored form.
  const std::string wanted = TrimRight(FitField(payee, 25));
  const std::string bytes = program.files.ReadAll(file);
  // Reads backwards from the newest record. The division drops an incomplete record at the end of
  // the file, so each slice starts on a record boundary.
  for (size_t end = bytes.size() / kRecordLength * kRecordLength; end >= kRecordLength;
       end -= kRecordLength) {
    const TransactionRecord r = TransactionRecord::Parse(
        std::string_view(bytes).substr(end - kRecordLength, kRecordLength));
    if (TrimRight(r.payee) != wanted) continue;
    const std::string number = TrimRight(TrimLeft(r.account));
    const double value = NumericValue(number);
    // The range is tested before the conversion to int, so usable receives only 1 to 99. A record
    // that fails doesn't end the search; an older one may still serve.
    if (value < 1 || value > 99 || !usable(r, static_cast<int>(value))) continue;
    return number;
  }
  return {};
}

}  // namespace

namespace {

bool AccountUsable(const State& s, int n) {
  if (n == kExpendable) return true;
  return n >= 1 && n <= s.AccountCount && !IsDeleted(s.Account(n).name) &&
         !IsBlank(s.Account(n).name);
}

bool IncomeUsable(const State& s, int n) {
  return n >= 1 && n <= s.IncomeCount && !IsDeleted(s.Income(n).name) && !IsBlank(s.Income(n).name);
}

}  // namespace

std::string LastAccountOfPayee(Program& program, const std::string& payee) {
  const State& s = program.state;
  return LastNumberOf(program, kDebitsFile, payee, [&](const TransactionRecord& r, int n) {
    return !IsReservedId(r.id) && r.receiving == "00" && AccountUsable(s, n);
  });
}

std::string LastIncomeOfPayer(Program& program, const std::string& from) {
  const State& s = program.state;
  return LastNumberOf(program, kCreditsFile, from, [&](const TransactionRecord& r, int n) {
    return r.id == entry_id::kAddition && IncomeUsable(s, n);
  });
}

std::string ImportedEntries::Suggestion(const QueuedEntry& e) {
  if (!rules_) {
    rules_.emplace();
    try {
      *rules_ = ReadPayeeRules(program_.files);
    } catch (const PayeeRulesDamaged& damaged) {
      ShowMessage(program_,
                  "Line " + std::to_string(damaged.line) + " of pursekep.rul is no rule!");
    }
  }
  const State& s = program_.state;
  const bool debit = kind_ == QueuedEntry::Kind::kDebit;
  const std::optional<int> ruled = RuleNumber(*rules_, kind_, e.payee, [&](int n) {
    return debit ? AccountUsable(s, n) : IncomeUsable(s, n);
  });
  if (ruled) return std::to_string(*ruled);
  const std::string payee = ImportedText(e.payee, 25);
  return debit ? LastAccountOfPayee(program_, payee) : LastIncomeOfPayer(program_, payee);
}

bool AskDropImported(Program& program) {
  const State& s = program.state;
  Window window(program, 10, 22, 12, 58, s.BoxAttr[box_attr::kAlert]);
  program.screen.Color(s.ColorC[color_c::kBright], s.ColorA[color_a::kWarningBack]);
  program.screen.PrintAt(11, 25, "Drop this imported entry (y/N)?");
  const Key k = program.console.GetKey();
  // An extended key can carry the same code as a letter, so it is ruled out first; every key but Y
  // or y means no.
  return !k.extended && (k.code == 'y' || k.code == 'Y');
}

std::string ImportedDate(const QueuedEntry& e) {
  char text[8];
  // The remainders keep month and day to two digits each, so the text fits the buffer: 3 and 7
  // give "03/07".
  std::snprintf(text, sizeof text, "%02d/%02d", e.month % 100, e.day % 100);
  return text;
}

std::string ImportedAmount(const QueuedEntry& e) {
  // Cents below 10 need the extra zero: 1205 splits into 12 and 5 and becomes "12.05".
  const int64_t cents = e.cents % 100;
  return std::to_string(e.cents / 100) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
}

std::string ImportedId(const QueuedEntry& e) {
  const std::string check = TrimRight(TrimLeft(e.check));
  // The end of a check number is what tells neighbours apart: "0010234" becomes "0234".
  return check.size() > 4 ? check.substr(check.size() - 4) : check;
}

std::string ImportedText(const std::string& text, size_t width) {
  return FitField(ToUpper(text), width);
}

}  // namespace pk
