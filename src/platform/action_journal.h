// The undo journal of a folder, pursekep.jnl: while a user action changes several files, the
// journal holds what is needed to put each of them back as it was when the action began (a
// text file's old bytes or its absence; a record file's old length and the old bytes of each
// record written over). Each entry is framed with its length and a checksum and is on the
// disk before the file it describes is touched. The action's end removes the journal; an
// action cut short (an error, or a crash, found at the next start) is undone from it, newest
// entry first. A last entry cut short was never followed by its change and is ignored.
//
// The recovery trusts nothing in the journal: every entry must name one of the program's own
// files of the folder (the list the program hands in; until it does, any DOS name), with sizes
// and offsets no file of theirs can exceed, and it is applied only to regular files, never
// through a link. A journal that fails these checks is renamed to damaged.jnl and nothing of
// it is applied: a journal naming a file that is not the program's would otherwise write over
// the user's own file, or stop every start on a name that cannot be put back.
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
  // Where a journal that cannot be trusted is put aside (an older one is replaced).
  static constexpr std::string_view kDamagedName = "damaged.jnl";
  // Larger than any journal of an action (a restore journals the seven files whole).
  static constexpr off_t kMaxJournalSize = off_t{64} << 20;

  // The names an entry may hold, matched case-blind; empty: any DOS name.
  using OwnFiles = std::set<std::string>;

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

  // The program's own files: the only names the journal writes or its recovery accepts.
  void SetOwnFiles(const std::vector<std::string>& names);
  void SetOwnFiles(OwnFiles own) { own_ = std::move(own); }
  const OwnFiles& own_files() const { return own_; }

  // Undoes and removes a journal left on the disk, or puts one that fails the checks aside;
  // raises when a sound journal cannot be undone.
  Recovery Recover();
  // A journal is on the disk: an action was cut short and is not undone yet.
  bool Pending() const;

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
  static std::vector<Entry> Parse(std::string_view journal, const OwnFiles& own = {});
  struct Reading {
    std::vector<Entry> entries;
    bool sound = true;  // false: something before the last entry fails the checks
  };
  static Reading Read(std::string_view journal, const OwnFiles& own = {});
  // A name the journal may hold: a DOS file name of the folder, other than the journal's, and
  // one of `own` when that is given.
  static bool SoundName(std::string_view name, const OwnFiles& own = {});
  // A journal holding these entry payloads, each framed as the journal frames it.
  static std::string Framed(const std::vector<std::string>& payloads);

 private:
  struct RecordTouch {
    off_t old_size = 0;
    std::set<off_t> saved;  // offsets whose old bytes are journaled
  };

  std::filesystem::path JournalPath() const { return ops_.dir() / std::string(kFileName); }
  void Append(const std::string& payload);
  void CheckJournaled(const std::filesystem::path& path) const;
  void Apply(const Entry& entry) const;
  void SetAside() const;
  void CloseJournal() noexcept;
  void Forget();

  FileOps ops_;
  OwnFiles own_;    // lower-case names
  int fd_ = -1;     // the journal while the action has written entries
  off_t size_ = 0;  // its length
  int depth_ = 0;
  bool undone_ = false;          // an inner action was undone: the action can change nothing more
  std::set<std::string> whole_;  // files journaled whole in this action (lower-case names)
  std::map<std::string, RecordTouch> records_;
};

}  // namespace pk
