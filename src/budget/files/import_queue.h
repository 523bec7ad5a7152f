// pursekep.que: the entries that pursekep-import brought in from bank statements, waiting to
// be posted through the entry forms, and those already posted or dropped (kept so that a
// statement imported again adds nothing). A text file of this program's own beside the data
// files; the DOS program never sees it. Like the other files it is replaced whole through a
// temporary file; a post takes its entry off the queue in the post's own file action.
//
// Layout: the line "PURSEKEEP IMPORT QUEUE 1", then one line per entry, CRLF line ends, eight
// fields separated by tabs:
//   state   Q waiting, P posted, X dropped
//   kind    D a debit (money out), C a credit (money in)
//   key     I and the statement's transaction id, or H and date, kind, cents and payee
//   date    YYYY-MM-DD
//   check   the check number, may be empty
//   cents   the amount in cents, 1 to 999999
//   payee   code page 437, no tabs or control characters
//   memo
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "budget/files/file_names.h"
#include "platform/files.h"

namespace pk {

struct QueuedEntry {
  enum class State : char { kWaiting = 'Q', kPosted = 'P', kDropped = 'X' };
  enum class Kind : char { kDebit = 'D', kCredit = 'C' };
  State state = State::kWaiting;
  Kind kind = Kind::kDebit;
  std::string key;
  int year = 0, month = 0, day = 0;
  std::string check;
  int64_t cents = 0;
  std::string payee, memo;

  bool operator==(const QueuedEntry&) const = default;
};

struct ImportQueue {
  std::vector<QueuedEntry> entries;
  // Entries of the kind still waiting.
  size_t Waiting(QueuedEntry::Kind kind) const;
};

// A queue file that is not one: its message says what is wrong and on which line.
class QueueDamaged : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A queue that would pass kMaxQueueBytes or kMaxQueueEntries: nothing is written.
class QueueFull : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Limits of a sound queue: far above a year of statements, small enough to read at once. The
// bound on its bytes is the one bound of the writer, the reader and the undo journal (which
// keeps the queue's old bytes during a post or a drop, as it does any file up to
// kMaxFileSize), so every queue written can be read and journaled again.
constexpr size_t kMaxQueueBytes = static_cast<size_t>(kMaxFileSize);
constexpr size_t kMaxQueueEntries = 100000;
constexpr size_t kMaxQueueField = 255;
constexpr size_t kMaxQueueKey = 600;
constexpr int64_t kMaxQueueCents = 999999;  // 9999.99, the most an entry form takes

ImportQueue ParseImportQueue(std::string_view bytes);
std::string ImportQueueBytes(const ImportQueue& queue);
// The field text as the queue can hold it: tabs and control characters become blanks, cut
// to `limit`.
std::string QueueText(std::string_view text, size_t limit = kMaxQueueField);

// The queue of a folder; empty when there is none. Raises QueueDamaged for a file that is
// too large, a link or not a queue, BasicError when it cannot be read.
ImportQueue ReadImportQueue(const Files& files);
// Replaces the queue file whole (inside a file action, journaled with the action). Raises
// QueueFull, before anything is written, for a queue past the bounds.
void WriteImportQueue(Files& files, const ImportQueue& queue);
// Renames a damaged queue to kDamagedQueueFile, so that work goes on with an empty queue.
void SetAsideImportQueue(Files& files);

}  // namespace pk
