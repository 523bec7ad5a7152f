// A FileSystem for tests: it passes every call on to another one, records it, and can make
// chosen calls fail (disk full, I/O error, read-only, a short write), once or for good, or
// stop the process with SIGKILL just before a chosen call.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace pk {

class FaultyFileSystem : public FileSystem {
 public:
  // The calls that do something; the questions (Fstat, Stat, List) are passed on uncounted.
  enum class Op {
    kOpen,
    kClose,
    kRead,
    kPRead,
    kWrite,
    kPWrite,
    kFsync,
    kFtruncate,
    kFchmod,
    kFutimens,
    kRename,
    kUnlink,
    kLock,
    kMkdir,
    kRmdir
  };
  struct Call {
    Op op;
    std::string name;  // the file name (an fd call: the name the fd was opened under)
    bool failed = false;
  };

  explicit FaultyFileSystem(FileSystem& real) : real_(real) {}

  // The nth call from now (from 1) of `op`, or of any kind when op is empty, fails with `error`;
  // when lasting, every later such call fails as well.
  void FailAt(long nth, int error, bool lasting = false, std::optional<Op> op = std::nullopt);
  // The nth write (Write or PWrite) writes half of its bytes and returns the short count.
  void ShortWriteAt(long nth);
  // The process ends by SIGKILL just before its nth call.
  void KillAt(long nth);
  // Forgets every fault (the record of calls stays).
  void Heal() { rules_.clear(); }

  const std::vector<Call>& calls() const { return calls_; }
  long count() const { return static_cast<long>(calls_.size()); }
  static const char* Name(Op op);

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
  int Lock(int fd) override;
  int Mkdir(const std::filesystem::path& path, mode_t mode) override;
  int Rmdir(const std::filesystem::path& path) override;
  int Fstat(int fd, struct stat* st) override { return real_.Fstat(fd, st); }
  int Stat(const std::filesystem::path& path, struct stat* st) override {
    return real_.Stat(path, st);
  }
  std::vector<std::string> List(const std::filesystem::path& dir) override {
    return real_.List(dir);
  }

 private:
  enum class Action { kPass, kFail, kShort };
  struct Rule {
    std::optional<Op> op;
    long nth;
    int error;
    bool lasting;
    bool short_write;
    bool kill;
    long seen = 0;
  };
  // Records the call and tells what to do with it (errno is set for kFail).
  Action Next(Op op, std::string name);
  std::string NameOf(int fd) const;

  FileSystem& real_;
  std::vector<Rule> rules_;
  std::vector<Call> calls_;
  std::map<int, std::string> open_names_;
};

}  // namespace pk
