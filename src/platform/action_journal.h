// The undo journal of a folder, pursekep.jnl: while a user action changes several files, the
// journal holds what is needed to put each of them back as it was when the action began (a
// text file's old bytes or its absence; a record file's old length and the old bytes of each
// record written over). Each entry is framed with its length and a checksum and is on the
// disk before the file it describes is touched. The action's end removes the journal; an
// action cut short (an error, or a crash, found at the next start) is undone from it, newest
// entry first. A last entry cut short was never followed by its change and is ignored.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_ops.h"

namespace pk {

class ActionJournal {
 public:
  static constexpr std::string_view kFileName = "pursekep.jnl";

  explicit ActionJournal(FileOps ops) : ops_(std::move(ops)) {}
  ~ActionJournal();
  ActionJournal(const ActionJournal&) = delete;
  ActionJournal& operator=(const ActionJournal&) = delete;

  // Actions nest: an action begun inside another is part of it, and only the outermost one
  // ends it.
  bool active() const { return depth_ > 0; }
  void Begin();
  // The end of an action: the outermost removes the journal (and raises when it cannot, or
  // when an inner action was undone on the way).
  void Commit();
  // An action left by an exception: everything the whole action changed is undone at once,
  // and the actions around it can change nothing more. Never raises: what cannot be put back
  // now stays in the journal, which is undone before the next change or at the next start.
  void RollBack() noexcept;

  // Before a file in the folder is replaced, created, removed or renamed.
  void BeforeWholeChange(const std::filesystem::path& path);
  // Before `length` bytes at `offset` of the open record file fd are written.
  void BeforeRecordWrite(const std::filesystem::path& path, int fd, off_t offset, size_t length);

  // Undoes and removes a journal left on the disk; raises when that cannot be done.
  void Recover();

  // What an entry puts back; the value is the entry's first byte in the journal.
  enum class EntryKind : char {
    kAbsent = 'A',  // the file did not exist
    kText = 'T',    // the file's whole old bytes
    kLength = 'L',  // a record file's old length
    kRecord = 'R',  // the old bytes of one record written over
  };

  // The entries of journal bytes, as the recovery reads them (for tests and fuzzing).
  struct Entry {
    EntryKind kind = EntryKind::kAbsent;
    std::string name;
    off_t number = 0;  // the length (kLength) or the offset (kRecord)
    std::string bytes;
    off_t begin = 0, end = 0;  // where the entry lies in the journal
  };
  static std::vector<Entry> Parse(std::string_view journal);
  // A journal holding these entry payloads, each framed as the journal frames it.
  static std::string Framed(const std::vector<std::string>& payloads);

 private:
  struct RecordTouch {
    off_t old_size = 0;
    std::set<off_t> saved;  // offsets whose old bytes are journaled
  };

  std::filesystem::path JournalPath() const { return ops_.dir() / std::string(kFileName); }
  void Append(const std::string& payload);
  void Apply(const Entry& entry) const;
  void CloseJournal() noexcept;
  void Forget();

  FileOps ops_;
  int fd_ = -1;     // the journal while the action has written entries
  off_t size_ = 0;  // its length
  int depth_ = 0;
  bool undone_ = false;          // an inner action was undone: the action can change nothing more
  std::set<std::string> whole_;  // files journaled whole in this action (lower-case names)
  std::map<std::string, RecordTouch> records_;
};

}  // namespace pk
