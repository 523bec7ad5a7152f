// The file operations that Files and its undo journal are built from, each on the FileSystem
// and each raising BasicError with the runtime's error number when it fails. Nothing here
// journals anything; Files decides what is journaled before it calls these.
#pragma once

#include <sys/types.h>
#include <time.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace pk {

// Bounds on what the programs read, far above what their formats allow, so that a damaged or
// hostile file gives an error instead of eating the machine's memory: a text file of theirs
// is at most some 40 KiB (a full debits.idx), a record file at most 32767 records of 65 bytes
// (about 2 MiB).
constexpr off_t kMaxTextFileSize = off_t{1} << 20;
constexpr int32_t kMaxRecords = 32767;
// Any file read, copied or journaled whole (a record file included).
constexpr off_t kMaxFileSize = off_t{4} << 20;

// What the recovery of a folder at start found.
enum class Recovery {
  kNothing,   // no action was cut short
  kUndone,    // one was, and it is undone
  kSetAside,  // the journal of one was damaged or beyond sense: kept aside, nothing undone
};

// The runtime's error number for a failed system call (errno).
int ErrorNumberFor(int error);
[[noreturn]] void FailWith(int error, const std::string& what);

// A descriptor that is closed when it goes out of scope.
class Descriptor {
 public:
  Descriptor(FileSystem& fs, int fd) : fs_(&fs), fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fs_(other.fs_), fd_(other.fd_) { other.fd_ = -1; }
  Descriptor& operator=(Descriptor&&) = delete;
  Descriptor(const Descriptor&) = delete;
  ~Descriptor() { Reset(); }
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void Reset();
  // Closes now; a failing close is an error (written data may not have arrived).
  void Close(const std::string& what);

 private:
  FileSystem* fs_;
  int fd_;
};

class FileOps {
 public:
  FileOps(FileSystem& fs, std::filesystem::path dir) : fs_(&fs), dir_(std::move(dir)) {}
  FileSystem& fs() const { return *fs_; }
  const std::filesystem::path& dir() const { return dir_; }

  // open(2) with O_CLOEXEC, retried on EINTR, never on descriptors 0-2; -1 with errno. A file
  // (anything but an O_DIRECTORY open) is opened with O_NOFOLLOW: a link in its place is
  // refused (ELOOP), never followed to a file outside the folder.
  int Open(const std::filesystem::path& path, int flags, mode_t mode = 0666) const;
  // Opens for reading without blocking on a FIFO or device and accepts only regular files
  // (EINVAL otherwise); -1 with errno.
  int OpenRegularForReading(const std::filesystem::path& path) const;
  // The whole file; nothing when it does not exist. Other failures raise, and so does a file
  // larger than `max_size` (a damaged one), before it is read.
  std::optional<std::string> ReadWhole(const std::filesystem::path& path, const std::string& what,
                                       off_t max_size = kMaxTextFileSize) const;
  // Every byte, retrying short writes; a write that cannot go on raises.
  void WriteFully(int fd, std::string_view data, const std::string& what) const;
  void PWriteFully(int fd, std::string_view data, off_t offset, const std::string& what) const;
  // fsync; a failure raises and the data counts as not saved.
  void Sync(int fd, const std::string& what) const;
  // Replaces the file whole: a temporary file in the same folder is written, flushed to the
  // disk and renamed over the old one (whose permissions it takes), then the folder is
  // flushed, so a crash leaves the old file or the new one. With `times` the new file gets
  // those access and modification times. The temporary file is made new (O_EXCL, O_NOFOLLOW)
  // under a random name, so nothing planted in the folder can be written through; a target
  // that is a link is refused.
  void ReplaceWhole(const std::filesystem::path& target, std::string_view data,
                    const std::string& what, const timespec* times = nullptr) const;
  // Removes the file and flushes the folder; false when there was no such file.
  bool Remove(const std::filesystem::path& path, const std::string& what) const;
  // Flushes the folder's entries (after a rename, create or unlink).
  void SyncFolder() const;
  // Removes a file, a link (never what it points to) or a folder with everything in it.
  void RemoveTree(const std::filesystem::path& path, const std::string& what) const;

  // A name for a temporary file or folder of this kind ("tmp", "new", ...) that no one can
  // know in advance: the prefix of IsTemporaryName, the kind and random letters.
  static std::string TemporaryName(std::string_view kind, std::string_view for_name = {});
  // Names of temporary files and folders that a crash can leave behind.
  static bool IsTemporaryName(std::string_view name);

 private:
  FileSystem* fs_;
  std::filesystem::path dir_;
};

}  // namespace pk
