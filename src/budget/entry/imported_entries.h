// The entries pursekep-import queued, as an entry form offers them: F7 fills the form with
// the next one waiting, F4 drops the one in the form after a question, and a post of it takes
// it off the queue in the post's own file action.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "budget/files/import_queue.h"
#include "budget/files/payee_rules.h"
#include "budget/ui/posting_notices.h"
#include "budget/ui/program.h"

namespace pk {

class ImportedEntries {
 public:
  // Reads the queue. A damaged one is set aside (pursekep.que.bad) after a message, and the
  // form goes on with an empty queue.
  ImportedEntries(Program& program, QueuedEntry::Kind kind);

  size_t waiting() const { return queue_.Waiting(kind_); }
  // The next waiting entry after the one in the form (the first when the form holds none,
  // round again after the last); nothing when none waits. It becomes the one in the form.
  const QueuedEntry* Next();
  // The imported entry the form holds; nothing for a typed one.
  const QueuedEntry* current() const;
  // The form holds a typed entry again (a new entry started, or the fields cleared).
  void Forget() { current_.reset(); }

  // The queue step of posting the entry in the form: it writes the queue with that entry
  // marked posted. The queue in memory follows only through Posted, once the post is done,
  // so that a post undone leaves the entry waiting.
  PostStep LeaveQueue();
  void Posted();
  // Marks the entry in the form dropped and writes the queue.
  void Drop();

  // The account (checks form) or income (deposits form) that F7 suggests for a queued entry:
  // the number of the first rule of pursekep.rul that matches its payee, else that of the
  // last entry to the same payee (LastAccountOfPayee, LastIncomeOfPayer); empty for none.
  // Only a number that exists is suggested. A rules file that is no rules file is said once
  // a visit ("Line N of pursekep.rul is no rule!") and not used.
  std::string Suggestion(const QueuedEntry& e);

 private:
  Program& program_;
  QueuedEntry::Kind kind_;
  ImportQueue queue_;
  std::optional<size_t> current_;
  std::optional<ImportQueue> written_;           // the queue as LeaveQueue wrote it
  std::optional<std::vector<PayeeRule>> rules_;  // read at the first suggestion of a visit
};

// The footer of a form while entries wait: " <F7> = Imported (N)   <F10> = Save Entry   <ESC>
// = Exit (Without Saving) " across the screen, or the short form for the right-hand footer.
std::string ImportedFooter(size_t waiting);
std::string ImportedRightFooter(size_t waiting);

// The account number (debits.dat) or income number (credits.dat) of the last entry whose
// payee or "from" field holds `payee` (compared as the field shows it), as long as that
// account or income still exists; empty when there is none.
std::string LastAccountOfPayee(Program& program, const std::string& payee);
std::string LastIncomeOfPayer(Program& program, const std::string& from);

// "Drop this imported entry (y/N)?" in a box over the form: true for Y or y.
bool AskDropImported(Program& program);

// The field texts of a queued entry: MM/DD, the amount as plain text, the check number as an
// ID No. (its last four characters), payee and memo upper case and cut to their widths.
std::string ImportedDate(const QueuedEntry& e);
std::string ImportedAmount(const QueuedEntry& e);
std::string ImportedId(const QueuedEntry& e);
std::string ImportedText(const std::string& text, size_t width);

}  // namespace pk
