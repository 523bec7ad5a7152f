#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "basic/error.h"

namespace pk {

namespace fs = std::filesystem;

namespace {

// The runtime's error number for a failed system call.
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

[[noreturn]] void Fail(int error, const std::string& what) {
  throw BasicError(ErrorNumberFor(error), what + ": " + std::strerror(error));
}

// Data files never sit on descriptors 0-2, so a stray write to stdout or stderr cannot land
// in them.
int KeepAboveStdio(int fd) {
  if (fd < 0 || fd > 2) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  const int saved = errno;
  close(fd);
  errno = saved;
  return moved;
}

int OpenFile(const fs::path& path, int flags, mode_t mode = 0666) {
  int fd;
  do {
    fd = open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return KeepAboveStdio(fd);
}

// Opens for reading without blocking on a FIFO or device, and accepts only regular files.
int OpenRegularForReading(const fs::path& path) {
  const int fd = OpenFile(path, O_RDONLY | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    errno = EINVAL;
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

void WriteFully(int fd, std::string_view data, const std::string& what) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(errno, what);
    }
    if (n == 0) Fail(ENOSPC, what);
    done += static_cast<size_t>(n);
  }
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

void SyncFolder(const fs::path& dir) {
  const int fd = OpenFile(dir, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

// RecordFile --------------------------------------------------------------------------------

RecordFile::RecordFile(int fd, int record_length, std::string name)
    : fd_(fd), record_length_(record_length), name_(std::move(name)) {}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      record_length_(other.record_length_),
      name_(std::move(other.name_)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    record_length_ = other.record_length_;
    name_ = std::move(other.name_);
  }
  return *this;
}

RecordFile::~RecordFile() { Close(); }

void RecordFile::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

int32_t RecordFile::Count() const {
  struct stat st {};
  if (fd_ < 0 || fstat(fd_, &st) != 0) throw BasicError(err::kBadFileMode, name_ + ": not open");
  const auto count = st.st_size / record_length_;
  if (count > INT32_MAX) throw BasicError(err::kOverflow, name_ + ": too many records");
  return static_cast<int32_t>(count);
}

std::string RecordFile::Read(int32_t n) const {
  if (n < 1) throw BasicError(err::kBadRecordNumber, name_ + ": bad record number");
  if (fd_ < 0) throw BasicError(err::kBadFileMode, name_ + ": not open");
  std::string record(static_cast<size_t>(record_length_), ' ');
  const off_t offset = static_cast<off_t>(n - 1) * record_length_;
  size_t done = 0;
  while (done < record.size()) {
    const ssize_t got = pread(fd_, record.data() + done, record.size() - done,
                              offset + static_cast<off_t>(done));
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail(errno, name_);
    }
    if (got == 0) break;  // past the end: the rest stays blank
    done += static_cast<size_t>(got);
  }
  return record;
}

void RecordFile::Write(int32_t n, std::string_view record) {
  if (n < 1) throw BasicError(err::kBadRecordNumber, name_ + ": bad record number");
  if (fd_ < 0) throw BasicError(err::kBadFileMode, name_ + ": not open");
  std::string bytes(record.substr(0, static_cast<size_t>(record_length_)));
  bytes.resize(static_cast<size_t>(record_length_), ' ');
  const off_t offset = static_cast<off_t>(n - 1) * record_length_;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = pwrite(fd_, bytes.data() + done, bytes.size() - done,
                               offset + static_cast<off_t>(done));
    if (put < 0) {
      if (errno == EINTR) continue;
      Fail(errno, name_);
    }
    if (put == 0) Fail(ENOSPC, name_);
    done += static_cast<size_t>(put);
  }
  if (fsync(fd_) != 0) Fail(errno, name_);
}

// Files -------------------------------------------------------------------------------------

Files::Files(fs::path dir) : dir_(std::move(dir)) {}

fs::path Files::Resolve(std::string_view name) const {
  const fs::path exact = dir_ / fs::path(std::string(name));
  std::error_code ec;
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  for (const auto& entry : fs::directory_iterator(dir_, ec)) {
    if (EqualsIgnoringCase(entry.path().filename().string(), name)) return entry.path();
  }
  return exact;
}

bool Files::Exists(std::string_view name) const {
  const int fd = OpenRegularForReading(Resolve(name));
  if (fd < 0) return false;
  close(fd);
  return true;
}

std::string Files::ReadAll(std::string_view name) const {
  const fs::path path = Resolve(name);
  const int fd = OpenRegularForReading(path);
  if (fd < 0) Fail(errno, std::string(name));
  std::string data;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      close(fd);
      Fail(error, std::string(name));
    }
    if (got == 0) break;
    data.append(buffer, static_cast<size_t>(got));
  }
  close(fd);
  return data;
}

void Files::WriteAll(std::string_view name, std::string_view data) {
  const fs::path target = Resolve(name);
  const fs::path temp = dir_ / (".pk-tmp-" + target.filename().string());
  const std::string what(name);
  struct stat old {};
  const bool had_old = stat(target.c_str(), &old) == 0;
  const int fd = OpenFile(temp, O_WRONLY | O_CREAT | O_TRUNC);
  if (fd < 0) Fail(errno, what);
  try {
    if (had_old) fchmod(fd, old.st_mode & 07777);
    WriteFully(fd, data, what);
    if (fsync(fd) != 0) Fail(errno, what);
  } catch (...) {
    close(fd);
    unlink(temp.c_str());
    throw;
  }
  if (close(fd) != 0) {
    const int error = errno;
    unlink(temp.c_str());
    Fail(error, what);
  }
  if (rename(temp.c_str(), target.c_str()) != 0) {
    const int error = errno;
    unlink(temp.c_str());
    Fail(error, what);
  }
  SyncFolder(dir_);
}

RecordFile Files::OpenRecords(std::string_view name, int record_length) {
  const fs::path path = Resolve(name);
  const int fd = OpenFile(path, O_RDWR | O_CREAT);
  if (fd < 0) Fail(errno, std::string(name));
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    Fail(EINVAL, std::string(name));
  }
  return RecordFile(fd, record_length, std::string(name));
}

bool Files::Delete(std::string_view name) {
  const fs::path path = Resolve(name);
  if (unlink(path.c_str()) != 0) return false;
  SyncFolder(dir_);
  return true;
}

void Files::Rename(std::string_view from, std::string_view to) {
  const fs::path source = Resolve(from);
  const fs::path target = Resolve(to);
  if (rename(source.c_str(), target.c_str()) != 0) Fail(errno, std::string(from));
  SyncFolder(dir_);
}

int Files::CopyTo(std::string_view name, const Files& to, std::string_view target_name) const {
  const fs::path source = Resolve(name);
  const int in = OpenRegularForReading(source);
  if (in < 0) return 1;
  struct stat st {};
  fstat(in, &st);
  const fs::path target = to.Resolve(target_name);
  const int out = OpenFile(target, O_WRONLY | O_CREAT | O_TRUNC);
  if (out < 0) {
    close(in);
    return 2;
  }
  int status = 0;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      status = 3;
      break;
    }
    if (got == 0) break;
    try {
      WriteFully(out, std::string_view(buffer, static_cast<size_t>(got)), "copy");
    } catch (const BasicError&) {
      status = 3;
      break;
    }
  }
  if (status == 0 && fsync(out) != 0) status = 3;
  if (status == 0) {
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    futimens(out, times);
  }
  if (close(out) != 0 && status == 0) status = 3;
  close(in);
  if (status == 0) SyncFolder(to.dir());
  return status;
}

}  // namespace pk
