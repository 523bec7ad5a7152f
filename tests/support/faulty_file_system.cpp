/*
 * Puts a rule check in front of each counted file call. An override first passes its operation and
 * a name to Next, which logs the call and runs it against the rules set by FailAt, ShortWriteAt
 * and KillAt. It then forwards the call to the real file system or returns -1 with errno set;
 * except for Close, a failing call never reaches the real one. Open and Close maintain the
 * descriptor names that NameOf puts in the log.
 */
#include "support/faulty_file_system.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace pk {

void FaultyFileSystem::FailAt(long nth, int error, bool lasting, std::optional<Op> op) {
  // The rule's own counter starts at 0, so nth counts from here: with two calls already made, nth
  // 3 hits the fifth.
  rules_.push_back({op, nth, error, lasting, false, false});
}

void FaultyFileSystem::ShortWriteAt(long nth) {
  rules_.push_back({std::nullopt, nth, 0, false, true, false});
}

void FaultyFileSystem::KillAt(long nth) {
  rules_.push_back({std::nullopt, nth, 0, false, false, true});
}

const char* FaultyFileSystem::Name(Op op) {
  // Indexed by the enum value, so the order must match Op in the header.
  static constexpr const char* kNames[] = {"open",   "close",  "read",      "pread",  "write",
                                           "pwrite", "fsync",  "ftruncate", "fchmod", "futimens",
                                           "rename", "unlink", "lock",      "mkdir",  "rmdir"};
  return kNames[static_cast<int>(op)];
}

std::string FaultyFileSystem::NameOf(int fd) const {
  const auto it = open_names_.find(fd);
  // A descriptor not opened through this object, or already closed, is logged by number, such as
  // "fd 7".
  return it == open_names_.end() ? "fd " + std::to_string(fd) : it->second;
}

FaultyFileSystem::Action FaultyFileSystem::Next(Op op, std::string name) {
  // Logged before any rule acts, so the nth call since construction is calls()[n - 1] even when it
  // fails.
  calls_.push_back({op, std::move(name)});
  const bool is_write = op == Op::kWrite || op == Op::kPWrite;
  Action action = Action::kPass;
  // The loop doesn't stop at a hit, as every rule must keep its own count; if several hit the same
  // call, the last one added decides.
  for (Rule& rule : rules_) {
    if (rule.short_write) {
      if (!is_write) continue;
    } else if (rule.op && *rule.op != op) {
      continue;
    }
    ++rule.seen;
    // With nth 3, a single fault hits only the third matching call, a lasting one the third and
    // all later ones.
    const bool hit = rule.seen == rule.nth || (rule.lasting && rule.seen > rule.nth);
    if (!hit) continue;
    if (rule.kill) {
      kill(getpid(), SIGKILL);
      // Keeps the process from going on to the real call before the signal takes effect.
      pause();
    }
    if (rule.short_write) {
      action = Action::kShort;
    } else {
      errno = rule.error;
      action = Action::kFail;
    }
  }
  // A short write isn't marked as failed in the log.
  if (action == Action::kFail) calls_.back().failed = true;
  return action;
}

int FaultyFileSystem::Open(const std::filesystem::path& path, int flags, mode_t mode) {
  if (Next(Op::kOpen, path.filename().string()) == Action::kFail) return -1;
  const int fd = real_.Open(path, flags, mode);
  if (fd >= 0) open_names_[fd] = path.filename().string();
  return fd;
}

int FaultyFileSystem::Close(int fd) {
  // The name is looked up before the erase below, since the number may be reused by a later Open.
  const Action action = Next(Op::kClose, NameOf(fd));
  // The descriptor is gone even when close reports an error, as with the real call.
  const int result = real_.Close(fd);
  open_names_.erase(fd);
  if (action == Action::kFail) return -1;
  return result;
}

ssize_t FaultyFileSystem::Read(int fd, void* buffer, size_t size) {
  if (Next(Op::kRead, NameOf(fd)) == Action::kFail) return -1;
  return real_.Read(fd, buffer, size);
}

ssize_t FaultyFileSystem::PRead(int fd, void* buffer, size_t size, off_t offset) {
  if (Next(Op::kPRead, NameOf(fd)) == Action::kFail) return -1;
  return real_.PRead(fd, buffer, size, offset);
}

ssize_t FaultyFileSystem::Write(int fd, const void* data, size_t size) {
  const Action action = Next(Op::kWrite, NameOf(fd));
  if (action == Action::kFail) return -1;
  // Integer division: 9 bytes become 4, and a single byte becomes 0.
  return real_.Write(fd, data, action == Action::kShort ? size / 2 : size);
}

ssize_t FaultyFileSystem::PWrite(int fd, const void* data, size_t size, off_t offset) {
  const Action action = Next(Op::kPWrite, NameOf(fd));
  if (action == Action::kFail) return -1;
  // The offset is unchanged, so it is the first half of the data that gets written.
  return real_.PWrite(fd, data, action == Action::kShort ? size / 2 : size, offset);
}

int FaultyFileSystem::Fsync(int fd) {
  if (Next(Op::kFsync, NameOf(fd)) == Action::kFail) return -1;
  return real_.Fsync(fd);
}

int FaultyFileSystem::Ftruncate(int fd, off_t length) {
  if (Next(Op::kFtruncate, NameOf(fd)) == Action::kFail) return -1;
  return real_.Ftruncate(fd, length);
}

int FaultyFileSystem::Fchmod(int fd, mode_t mode) {
  if (Next(Op::kFchmod, NameOf(fd)) == Action::kFail) return -1;
  return real_.Fchmod(fd, mode);
}

int FaultyFileSystem::Futimens(int fd, const timespec times[2]) {
  if (Next(Op::kFutimens, NameOf(fd)) == Action::kFail) return -1;
  return real_.Futimens(fd, times);
}

int FaultyFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  // One record holds both names without their folders, as "a -> b".
  if (Next(Op::kRename, from.filename().string() + " -> " + to.filename().string()) ==
      Action::kFail)
    return -1;
  return real_.Rename(from, to);
}

int FaultyFileSystem::Unlink(const std::filesystem::path& path) {
  if (Next(Op::kUnlink, path.filename().string()) == Action::kFail) return -1;
  return real_.Unlink(path);
}

int FaultyFileSystem::Lock(int fd) {
  if (Next(Op::kLock, NameOf(fd)) == Action::kFail) return -1;
  return real_.Lock(fd);
}

int FaultyFileSystem::Mkdir(const std::filesystem::path& path, mode_t mode) {
  if (Next(Op::kMkdir, path.filename().string()) == Action::kFail) return -1;
  return real_.Mkdir(path, mode);
}

int FaultyFileSystem::Rmdir(const std::filesystem::path& path) {
  if (Next(Op::kRmdir, path.filename().string()) == Action::kFail) return -1;
  return real_.Rmdir(path);
}

}  // namespace pk
