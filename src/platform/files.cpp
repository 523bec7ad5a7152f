#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <exception>
#include <thread>
#include <utility>

#include "basic/error.h"
#include "platform/action_journal.h"

namespace pk {

namespace fs = std::filesystem;

namespace {

// Sizes are compared first because std::equal reads as many characters of b as a has. The casts
// keep characters above 127 from reaching tolower as negative values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// RecordFile --------------------------------------------------------------------------------

RecordFile::RecordFile(FileSystem& fs, ActionJournal& journal, int fd, bool writable,
                       int record_length, fs::path path)
    : fs_(&fs),
      journal_(&journal),
      fd_(fd),
      writable_(writable),
      record_length_(record_length),
      path_(std::move(path)) {}

// Leaves -1 behind, so only the new object closes the descriptor. The file system and journal are
// borrowed and must outlive both.
RecordFile::RecordFile(RecordFile&& other) noexcept
    : fs_(other.fs_),
      journal_(other.journal_),
      fd_(std::exchange(other.fd_, -1)),
      writable_(other.writable_),
      record_length_(other.record_length_),
      path_(std::move(other.path_)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  // Without this test, assigning an object to itself would close its own file.
  if (this != &other) {
    Close();
    fs_ = other.fs_;
    journal_ = other.journal_;
    fd_ = std::exchange(other.fd_, -1);
    writable_ = other.writable_;
    record_length_ = other.record_length_;
    path_ = std::move(other.path_);
  }
  return *this;
}

RecordFile::~RecordFile() {
  Close();
}

void RecordFile::Close() {
  if (fd_ >= 0) fs_->Close(fd_);
  fd_ = -1;
}

int32_t RecordFile::Count() const {
  const std::string name = path_.filename().string();
  struct stat st {};
  if (fd_ < 0 || fs_->Fstat(fd_, &st) != 0)
    throw BasicError(err::kBadFileMode, name + ": not open");
  // Only whole records count: 200 bytes with records of 65 give 3, and the last 5 bytes are left
  // out.
  const auto count = st.st_size / record_length_;
  if (count > INT32_MAX) throw BasicError(err::kOverflow, name + ": too many records");
  return static_cast<int32_t>(count);
}

// Records are numbered from 1. The result is always record_length_ long, and reading beyond the
// end gives blanks, not an error.
std::string RecordFile::Read(int32_t n) const {
  const std::string name = path_.filename().string();
  if (n < 1) throw BasicError(err::kBadRecordNumber, name + ": bad record number");
  if (fd_ < 0) throw BasicError(err::kBadFileMode, name + ": not open");
  std::string record(static_cast<size_t>(record_length_), ' ');
  // The cast makes the product an off_t, so it cannot overflow an int. Record 3 of length 65
  // starts at byte 130.
  const off_t offset = static_cast<off_t>(n - 1) * record_length_;
  size_t done = 0;
  while (done < record.size()) {
    const ssize_t got = fs_->PRead(fd_, record.data() + done, record.size() - done,
                                   offset + static_cast<off_t>(done));
    if (got < 0) {
      if (errno == EINTR) continue;
      FailWith(errno, name);
    }
    if (got == 0) break;  // past the end: the rest stays blank
    done += static_cast<size_t>(got);
  }
  return record;
}

void RecordFile::Write(int32_t n, std::string_view record) {
  const std::string name = path_.filename().string();
  if (n < 1) throw BasicError(err::kBadRecordNumber, name + ": bad record number");
  if (fd_ < 0) throw BasicError(err::kBadFileMode, name + ": not open");
  if (!writable_) FailWith(EACCES, name);
  // Fits the text to the record: with a length of 65, 70 characters lose the last 5 and 60 gain 5
  // blanks. A neighbouring record is therefore never touched.
  std::string bytes(record.substr(0, static_cast<size_t>(record_length_)));
  bytes.resize(static_cast<size_t>(record_length_), ' ');
  const off_t offset = static_cast<off_t>(n - 1) * record_length_;
  // The journal is told while the old bytes are still in the file; after the write they could not
  // be saved for undoing.
  journal_->BeforeRecordWrite(path_, fd_, offset, bytes.size());
  const FileOps ops(*fs_, path_.parent_path());
  ops.PWriteFully(fd_, bytes, offset, name);
  ops.Sync(fd_, name);
}

// Files -------------------------------------------------------------------------------------

Files::Files(fs::path dir)
    : owned_(std::make_shared<PosixFileSystem>()),
      ops_(*owned_, std::move(dir)),
      journal_(std::make_unique<ActionJournal>(ops_)) {}

// The file system is borrowed here and owned_ stays empty, so the caller must keep it alive.
Files::Files(FileSystem& fs, fs::path dir)
    : ops_(fs, std::move(dir)), journal_(std::make_unique<ActionJournal>(ops_)) {}

// The lock descriptor moves along, and -1 stays behind, so the folder's lock is not dropped when
// the old object dies.
Files::Files(Files&& other) noexcept
    : owned_(std::move(other.owned_)),
      ops_(other.ops_),
      journal_(std::move(other.journal_)),
      lock_fd_(std::exchange(other.lock_fd_, -1)) {}

Files::~Files() {
  // Closing the descriptor also releases the lock that LockFolder took.
  if (lock_fd_ >= 0) ops_.fs().Close(lock_fd_);
}

Files Files::At(fs::path dir, Recovery* recovery) const {
  Files other(ops_.fs(), std::move(dir));
  other.owned_ = owned_;
  other.journal_->SetOwnFiles(journal_->own_files());
  if (recovery) *recovery = Recovery::kNothing;
  // An action on that folder that a crash cut short (copies to drive A:) is undone before its
  // files are used, so that they are never read half old and half new. Should that fail, the
  // journal stays and the next action there tries again first.
  try {
    const Recovery found = other.Recover();
    if (recovery) *recovery = found;
  } catch (const BasicError&) {
  }
  return other;
}

void Files::SetOwnFiles(const std::vector<std::string>& names) {
  journal_->SetOwnFiles(names);
}

// An exact match wins; otherwise the first entry that differs only in case, so DEBITS.IDX finds
// debits.idx. With no match the exact path comes back, which is where a new file gets created.
fs::path Files::Resolve(std::string_view name) const {
  const fs::path exact = dir() / fs::path(std::string(name));
  struct stat st {};
  if (ops_.fs().Stat(exact, &st) == 0) return exact;
  for (const std::string& entry : ops_.fs().List(dir()))
    if (EqualsIgnoringCase(entry, name)) return dir() / entry;
  return exact;
}

bool Files::Exists(std::string_view name) const {
  // Whatever holds the name but a folder counts (as a DOS file search finds no folders): a
  // file that cannot be read, or a FIFO in its place, must give an error when it is used, not
  // be taken for missing and written over.
  struct stat st {};
  return ops_.fs().Stat(Resolve(name), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string Files::ReadAll(std::string_view name, off_t max_size) const {
  auto data = ops_.ReadWhole(Resolve(name), std::string(name), max_size);
  // ReadWhole reports a missing file as no value; here it becomes the file-not-found error.
  if (!data) FailWith(ENOENT, std::string(name));
  return std::move(*data);
}

void Files::WriteAll(std::string_view name, std::string_view data) {
  const fs::path target = Resolve(name);
  // Called for a new file as well as an old one, before ReplaceWhole touches the target.
  journal_->BeforeWholeChange(target);
  ops_.ReplaceWhole(target, data, std::string(name));
}

RecordFile Files::OpenRecords(std::string_view name, int record_length) {
  const fs::path path = Resolve(name);
  const std::string what(name);
  struct stat st {};
  // A file that exists is not journaled whole; RecordFile::Write journals each part as it changes.
  if (ops_.fs().Stat(path, &st) != 0) journal_->BeforeWholeChange(path);  // it is created
  bool writable = true;
  int fd = ops_.Open(path, O_RDWR | O_CREAT);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    // A file that may only be read (a write-protected disk) can still be listed and reported.
    const int error = errno;
    fd = ops_.OpenRegularForReading(path);
    // Keeps the reason why writing was refused, not the outcome of the second attempt.
    if (fd < 0) errno = error;
    writable = false;
  }
  if (fd < 0) FailWith(errno, what);
  // The read-only path has checked the type already, but the plain Open has not.
  if (ops_.fs().Fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ops_.fs().Close(fd);
    FailWith(EINVAL, what);
  }
  // For records of 65 bytes the limit is 32767 * 65 = 2129855 bytes.
  if (st.st_size > static_cast<off_t>(kMaxRecords) * record_length) {
    ops_.fs().Close(fd);
    throw BasicError(err::kPathFileAccess, what + ": more records than such a file can hold");
  }
  return RecordFile(ops_.fs(), *journal_, fd, writable, record_length, path);
}

// False covers both a missing file and a failed removal, so callers cannot tell them apart; no
// BasicError gets out.
bool Files::Delete(std::string_view name) {
  const fs::path path = Resolve(name);
  try {
    struct stat st {};
    if (ops_.fs().Stat(path, &st) != 0) return false;
    journal_->BeforeWholeChange(path);
    return ops_.Remove(path, std::string(name));
  } catch (const BasicError&) {
    return false;
  }
}

void Files::Rename(std::string_view from, std::string_view to) {
  const fs::path source = Resolve(from);
  const fs::path target = Resolve(to);
  // Both names change: the target may be replaced and the source disappears. Both are journaled
  // before the rename.
  journal_->BeforeWholeChange(target);
  journal_->BeforeWholeChange(source);
  if (ops_.fs().Rename(source, target) != 0) FailWith(errno, std::string(from));
  ops_.SyncFolder();
}

// Returns 0 when copied, 1 when the source cannot be read or exceeds kMaxFileSize, and 3 when the
// target cannot be written. The source is read to its end first, so a bad source leaves the target
// as it was.
int Files::CopyTo(std::string_view name, const Files& to, std::string_view target_name) const {
  std::string data;
  struct stat st {};
  {
    const int opened = ops_.OpenRegularForReading(Resolve(name));
    if (opened < 0) return 1;
    Descriptor in(ops_.fs(), opened);
    // st is also kept for the file times used below.
    if (ops_.fs().Fstat(in.get(), &st) != 0 || st.st_size > kMaxFileSize) return 1;
    char buffer[65536];
    for (;;) {
      const ssize_t got = ops_.fs().Read(in.get(), buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return 1;
      if (got == 0) break;
      data.append(buffer, static_cast<size_t>(got));
      // Repeated while reading, as the file may grow after Fstat.
      if (static_cast<off_t>(data.size()) > kMaxFileSize) return 1;
    }
  }
  try {
    const fs::path target = to.Resolve(target_name);
    // The journal of the target's folder is used, since that is where the change happens.
    to.journal_->BeforeWholeChange(target);
    // Access time first, then modification time, as futimens expects, so the copy keeps the dates
    // of its source.
    const timespec times[2] = {st.st_atim, st.st_mtim};
    to.ops_.ReplaceWhole(target, data, std::string(target_name), times);
  } catch (const BasicError&) {
    return 3;
  }
  return 0;
}

Recovery Files::Recover() {
  // Undoing comes before the sweep. If it raises, the temporary files stay for the next attempt.
  const Recovery recovery = journal_->Recover();
  bool removed = false;
  for (const std::string& name : ops_.fs().List(dir())) {
    if (!FileOps::IsTemporaryName(name)) continue;
    ops_.RemoveTree(dir() / name, name);
    removed = true;
  }
  if (removed) ops_.SyncFolder();
  return recovery;
}

bool Files::HasUnfinishedAction() const {
  return journal_->Pending();
}

// Gives the first name, as passed in, that is held by a link, or an empty string when none is.
std::string Files::LinkAmong(const std::vector<std::string_view>& names) const {
  for (std::string_view name : names) {
    struct stat st {};
    if (ops_.fs().Stat(Resolve(name), &st) == 0 && S_ISLNK(st.st_mode)) return std::string(name);
  }
  return {};
}

// False only when someone else holds the lock. A folder that cannot be opened or locked gives
// true, so the program may go on without one.
bool Files::LockFolder() {
  // A second call keeps the lock already held; a new descriptor would conflict with it.
  if (lock_fd_ >= 0) return true;
  const int opened = ops_.Open(dir(), O_RDONLY | O_DIRECTORY);
  if (opened < 0) return true;
  Descriptor fd(ops_.fs(), opened);
  if (ops_.fs().Lock(fd.get()) != 0) {
    if (errno == EWOULDBLOCK) return false;
    return true;  // a file system without locks: nothing to keep the other copy out with
  }
  // Released from the Descriptor so that it stays open: closing it here would drop the lock at
  // once.
  lock_fd_ = fd.release();
  return true;
}

FolderLock Files::LockOther(const fs::path& dir, std::chrono::milliseconds wait) const {
  FolderLock lock;
  int opened;
  do {
    opened = ops_.fs().Open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  } while (opened < 0 && errno == EINTR);
  if (opened < 0) {
    lock.failed_ = true;
    return lock;
  }
  Descriptor fd(ops_.fs(), opened);
  struct stat here {
  }, there{};
  if (lock_fd_ >= 0 && ops_.fs().Fstat(lock_fd_, &here) == 0 &&
      ops_.fs().Fstat(fd.get(), &there) == 0 && here.st_dev == there.st_dev &&
      here.st_ino == there.st_ino)
    return lock;  // the working folder, locked already
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (ops_.fs().Lock(fd.get()) == 0) {
      lock.fs_ = &ops_.fs();
      lock.fd_ = fd.release();
      return lock;
    }
    if (errno != EWOULDBLOCK) {
      // A file system without locks has nothing to keep the other programs out with.
      lock.failed_ = errno != ENOLCK && errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL;
      return lock;
    }
    if (std::chrono::steady_clock::now() >= until) {
      lock.busy_ = true;
      return lock;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// FolderLock --------------------------------------------------------------------------------

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fs_(other.fs_),
      fd_(std::exchange(other.fd_, -1)),
      busy_(other.busy_),
      failed_(other.failed_) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    Release();
    fs_ = other.fs_;
    fd_ = std::exchange(other.fd_, -1);
    busy_ = other.busy_;
    failed_ = other.failed_;
  }
  return *this;
}

FolderLock::~FolderLock() {
  Release();
}

void FolderLock::Release() noexcept {
  if (fd_ >= 0) fs_->Close(fd_);  // closing the only descriptor lets go of the lock
  fd_ = -1;
}

fs::path AbsoluteFolder(const fs::path& named) {
  std::error_code ec;
  // Only "." steps and empty ones (a trailing "/") go: dropping "x/.." by the letters would
  // name another folder than the system finds when x is a link.
  fs::path folder;
  for (const fs::path& step : fs::absolute(named, ec))
    if (step != "." && !step.empty()) folder /= step;
  return folder;
}

// FileAction --------------------------------------------------------------------------------

FileAction::FileAction(Files& files)
    : journal_(*files.journal_), exceptions_(std::uncaught_exceptions()) {
  // If Begin raises, the object was never constructed, so its destructor neither commits nor rolls
  // back.
  journal_.Begin();
}

// noexcept(false) lets an error from the commit reach the caller instead of ending the program.
FileAction::~FileAction() noexcept(false) {
  // Compares with the count at construction. Going from 0 to 1 means the scope is left by an
  // exception; an action started during unwinding sees 1 both times and still commits.
  if (std::uncaught_exceptions() > exceptions_)
    journal_.RollBack();
  else
    journal_.Commit();
}

}  // namespace pk
