/*
 * Raises low-level file calls into operations that either finish or throw BasicError, with errno
 * turned into the runtime's error number. The Open methods are the exception: they return -1 and
 * leave errno for the caller. Descriptor holds an open descriptor across the steps that may throw,
 * so that it is closed on every way out. ReplaceWhole ties the rest together: write a temporary
 * file, flush it, rename it, flush the folder, in that order.
 */
#include "platform/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "basic/error.h"

namespace pk {

namespace fs = std::filesystem;

namespace {

// TemporaryName and IsTemporaryName both build on this prefix, and Files::Recover deletes whatever
// carries it. Temporary files left under an older prefix would no longer be swept.
constexpr std::string_view kTemporaryPrefix = ".pk-";

}  // namespace

// Codes without a case of their own, such as ELOOP, EINVAL and EEXIST, become kPathFileAccess.
int ErrorNumberFor(int error) {
  switch (error) {
    case ENOENT:
      return err::kFileNotFound;
    case ENOTDIR:
      return err::kPathNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return err::kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return err::kPermissionDenied;
    case EIO:
      return err::kDeviceIo;
    default:
      return err::kPathFileAccess;
  }
}

void FailWith(int error, const std::string& what) {
  // The system's text for ELOOP speaks of link levels, which would not tell the user that the file
  // itself is a link.
  if (error == ELOOP)
    throw BasicError(ErrorNumberFor(error),
                     what + ": is a link; only files of the folder itself are used");
  throw BasicError(ErrorNumberFor(error), what + ": " + std::strerror(error));
}

namespace {

[[noreturn]] void FailTooLarge(const std::string& what) {
  throw BasicError(err::kPathFileAccess, what + ": larger than any such file can be (damaged)");
}

}  // namespace

// The result of the close is dropped, since this also runs from the destructor. Use Close after
// writing, where a failure matters.
void Descriptor::Reset() {
  if (fd_ >= 0) fs_->Close(fd_);
  fd_ = -1;
}

void Descriptor::Close(const std::string& what) {
  // Ownership is given up before closing, so when FailWith throws, the destructor does not close
  // the same number a second time.
  const int fd = release();
  if (fd >= 0 && fs_->Close(fd) != 0) FailWith(errno, what);
}

int FileOps::Open(const fs::path& path, int flags, mode_t mode) const {
  int fd;
  // O_NOFOLLOW looks only at the last part of the path, so the folder itself may still be reached
  // through a link.
  if (!(flags & O_DIRECTORY)) flags |= O_NOFOLLOW;
  do {
    fd = fs_->Open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  // Data files never sit on descriptors 0-2, so a stray write to standard output or error
  // cannot land in them.
  if (fd < 0 || fd > 2) return fd;
  // Takes the lowest free number from 3 up. If standard output was closed at start, open may
  // return 1, and the file then moves to 3 or above. On failure the result is -1, returned below.
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  // Close may overwrite errno, and the caller needs the one from fcntl.
  const int saved = errno;
  fs_->Close(fd);
  errno = saved;
  return moved;
}

int FileOps::OpenRegularForReading(const fs::path& path) const {
  // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before its type can be
  // checked.
  const int fd = Open(path, O_RDONLY | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st {};
  if (fs_->Fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    fs_->Close(fd);
    // Set after Close, which could change errno. A failed Fstat is reported as EINVAL too.
    errno = EINVAL;
    return -1;
  }
  // The flag was wanted only for the open; later reads get ordinary blocking behaviour.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::optional<std::string> FileOps::ReadWhole(const fs::path& path, const std::string& what,
                                              off_t max_size) const {
  const int opened = OpenRegularForReading(path);
  if (opened < 0) {
    if (errno == ENOENT) return std::nullopt;
    FailWith(errno, what);
  }
  Descriptor fd(*fs_, opened);
  struct stat st {};
  if (fs_->Fstat(fd.get(), &st) != 0) FailWith(errno, what);
  // Tested before the reserve, so a huge file does not cost its size in memory. A file of exactly
  // max_size is accepted.
  if (st.st_size > max_size) FailTooLarge(what);
  std::string data;
  data.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = fs_->Read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      FailWith(errno, what);
    }
    if (got == 0) break;
    data.append(buffer, static_cast<size_t>(got));
    if (static_cast<off_t>(data.size()) > max_size) FailTooLarge(what);  // it grew meanwhile
  }
  return data;
}

void FileOps::WriteFully(int fd, std::string_view data, const std::string& what) const {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = fs_->Write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      FailWith(errno, what);
    }
    // A write that takes nothing without an error is treated as a full disk; otherwise the loop
    // would never end.
    if (n == 0) FailWith(ENOSPC, what);
    done += static_cast<size_t>(n);
  }
}

void FileOps::PWriteFully(int fd, std::string_view data, off_t offset,
                          const std::string& what) const {
  size_t done = 0;
  while (done < data.size()) {
    // The offset advances with the data: of 100 bytes for offset 130, if 40 are written, the next
    // call writes 60 at 170.
    const ssize_t n =
        fs_->PWrite(fd, data.data() + done, data.size() - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      FailWith(errno, what);
    }
    if (n == 0) FailWith(ENOSPC, what);
    done += static_cast<size_t>(n);
  }
}

void FileOps::Sync(int fd, const std::string& what) const {
  // Not retried: after a failed fsync the kernel may have dropped the data, and a second
  // fsync that succeeds proves nothing about it.
  if (fs_->Fsync(fd) != 0) FailWith(errno, what);
}

void FileOps::ReplaceWhole(const fs::path& target, std::string_view data, const std::string& what,
                           const timespec* times) const {
  struct stat old {};
  const bool had_old = fs_->Stat(target, &old) == 0;
  // Stat does not follow links, so a link shows up here. The rename below would replace the link
  // itself, not the file it points to.
  if (had_old && S_ISLNK(old.st_mode)) FailWith(ELOOP, what);
  fs::path temp;
  int opened = -1;
  // A name that someone planted in the folder meanwhile is passed over for another one.
  for (int tries = 0; opened < 0 && tries < 32; ++tries) {
    temp = dir_ / TemporaryName("tmp", target.filename().string());
    opened = Open(temp, O_WRONLY | O_CREAT | O_EXCL);
    // Only a taken name is worth another try. After 32 taken names errno is still EEXIST, and that
    // is what gets raised.
    if (opened < 0 && errno != EEXIST) break;
  }
  if (opened < 0) FailWith(errno, what);
  Descriptor fd(*fs_, opened);
  try {
    // Done before any data is written, so the contents are not exposed under wider permissions
    // than the old file had.
    if (had_old && S_ISREG(old.st_mode) && fs_->Fchmod(fd.get(), old.st_mode & 07777) != 0)
      FailWith(errno, what);
    WriteFully(fd.get(), data, what);
    // Must follow the writing, which would set the modification time anew.
    if (times && fs_->Futimens(fd.get(), times) != 0) FailWith(errno, what);
    // The data must be on the disk before the rename; otherwise a crash could leave the new name
    // on an incomplete file.
    Sync(fd.get(), what);
    fd.Close(what);
    if (fs_->Rename(temp, target) != 0) FailWith(errno, what);
  } catch (...) {
    // Does nothing if Close has already run. The unlink result is ignored so that the first error
    // is the one rethrown.
    fd.Reset();
    fs_->Unlink(temp);
    throw;
  }
  // Outside the try, as the temporary name is gone by now. If this raises, the target already
  // holds the new data.
  SyncFolder();
}

bool FileOps::Remove(const fs::path& path, const std::string& what) const {
  if (fs_->Unlink(path) != 0) {
    // A file already gone changes nothing in the folder, so no flush is needed.
    if (errno == ENOENT) return false;
    FailWith(errno, what);
  }
  SyncFolder();
  return true;
}

void FileOps::SyncFolder() const {
  // A folder that cannot be opened for reading cannot be flushed either; its files were.
  const int opened = Open(dir_, O_RDONLY | O_DIRECTORY);
  if (opened < 0) return;
  Descriptor fd(*fs_, opened);
  // Some file systems cannot flush a folder at all (EINVAL); that is no lost data.
  if (fs_->Fsync(fd.get()) != 0 && errno != EINVAL && errno != ENOTSUP)
    FailWith(errno, dir_.string());
}

void FileOps::RemoveTree(const fs::path& path, const std::string& what) const {
  struct stat st {};
  if (fs_->Stat(path, &st) != 0) {
    if (errno == ENOENT) return;
    FailWith(errno, what);
  }
  // Stat reports a link as a link, so a link to a folder goes to Unlink and its contents are left
  // alone. Entries that vanish meanwhile count as removed.
  if (S_ISDIR(st.st_mode)) {
    for (const std::string& name : fs_->List(path)) RemoveTree(path / name, what);
    if (fs_->Rmdir(path) != 0 && errno != ENOENT) FailWith(errno, what);
  } else if (fs_->Unlink(path) != 0 && errno != ENOENT) {
    FailWith(errno, what);
  }
}

std::string FileOps::TemporaryName(std::string_view kind, std::string_view for_name) {
  static constexpr char kLetters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::random_device random;
  std::string name = std::string(kTemporaryPrefix) + std::string(kind) + "-";
  // Gives names such as .pk-tmp-, twelve random characters, then -debits.idx when for_name is
  // given.
  for (int i = 0; i < 12; ++i) name.push_back(kLetters[random() % 36]);
  if (!for_name.empty()) name += "-" + std::string(for_name);
  return name;
}

bool FileOps::IsTemporaryName(std::string_view name) {
  // substr stops at the end of a shorter name, which then simply does not match.
  return name.substr(0, kTemporaryPrefix.size()) == kTemporaryPrefix;
}

}  // namespace pk
