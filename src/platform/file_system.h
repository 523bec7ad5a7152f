// Every system call the programs make on their files, behind one interface: Files and
// RecordFile go through it and nothing else, so a test can make any call fail (or stop the
// program there) and can watch what was done.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace pk {

// Each call does what the POSIX call of the same name does and returns what it returns: on
// failure -1 (or a short count for Write and PWrite) with errno set. EINTR is not retried
// here; the callers do that.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual int Open(const std::filesystem::path& path, int flags, mode_t mode) = 0;
  virtual int Close(int fd) = 0;
  virtual ssize_t Read(int fd, void* buffer, size_t size) = 0;
  virtual ssize_t PRead(int fd, void* buffer, size_t size, off_t offset) = 0;
  virtual ssize_t Write(int fd, const void* data, size_t size) = 0;
  virtual ssize_t PWrite(int fd, const void* data, size_t size, off_t offset) = 0;
  // Flushes the file (or folder) to the disk.
  virtual int Fsync(int fd) = 0;
  virtual int Ftruncate(int fd, off_t length) = 0;
  virtual int Fchmod(int fd, mode_t mode) = 0;
  virtual int Futimens(int fd, const timespec times[2]) = 0;
  virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual int Unlink(const std::filesystem::path& path) = 0;
  virtual int Mkdir(const std::filesystem::path& path, mode_t mode) = 0;
  virtual int Rmdir(const std::filesystem::path& path) = 0;
  // An exclusive advisory lock on the open file or folder, without waiting (flock).
  virtual int Lock(int fd) = 0;

  // Questions that change nothing.
  virtual int Fstat(int fd, struct stat* st) = 0;
  virtual int Stat(const std::filesystem::path& path, struct stat* st) = 0;  // lstat
  // The names in a folder; empty when it cannot be read.
  virtual std::vector<std::string> List(const std::filesystem::path& dir) = 0;
};

// The machine's own file system.
class PosixFileSystem : public FileSystem {
 public:
  int Open(const std::filesystem::path& path, int flags, mode_t mode) override;
  int Close(int fd) override;
  ssize_t Read(int fd, void* buffer, size_t size) override;
  ssize_t PRead(int fd, void* buffer, size_t size, off_t offset) override;
  ssize_t Write(int fd, const void* data, size_t size) override;
  ssize_t PWrite(int fd, const void* data, size_t size, off_t offset) override;
  int Fsync(int fd) override;
  int Ftruncate(int fd, off_t length) override;
  int Fchmod(int fd, mode_t mode) override;
  int Futimens(int fd, const timespec times[2]) override;
  int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int Unlink(const std::filesystem::path& path) override;
  int Mkdir(const std::filesystem::path& path, mode_t mode) override;
  int Rmdir(const std::filesystem::path& path) override;
  int Lock(int fd) override;
  int Fstat(int fd, struct stat* st) override;
  int Stat(const std::filesystem::path& path, struct stat* st) override;
  std::vector<std::string> List(const std::filesystem::path& dir) override;
};

}  // namespace pk
