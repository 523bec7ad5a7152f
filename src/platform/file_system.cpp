/*
 * Hands each operation to the matching system call, leaving the result and errno for the caller to
 * judge. It keeps no state: descriptors are plain numbers that the caller must close.
 */
#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace pk {

int PosixFileSystem::Open(const std::filesystem::path& path, int flags, mode_t mode) {
  return open(path.c_str(), flags, mode);
}

int PosixFileSystem::Close(int fd) {
  return close(fd);
}

ssize_t PosixFileSystem::Read(int fd, void* buffer, size_t size) {
  return read(fd, buffer, size);
}

ssize_t PosixFileSystem::PRead(int fd, void* buffer, size_t size, off_t offset) {
  return pread(fd, buffer, size, offset);
}

ssize_t PosixFileSystem::Write(int fd, const void* data, size_t size) {
  return write(fd, data, size);
}

ssize_t PosixFileSystem::PWrite(int fd, const void* data, size_t size, off_t offset) {
  return pwrite(fd, data, size, offset);
}

int PosixFileSystem::Fsync(int fd) {
  return fsync(fd);
}

int PosixFileSystem::Ftruncate(int fd, off_t length) {
  return ftruncate(fd, length);
}

int PosixFileSystem::Fchmod(int fd, mode_t mode) {
  return fchmod(fd, mode);
}

int PosixFileSystem::Futimens(int fd, const timespec times[2]) {
  return futimens(fd, times);
}

int PosixFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  return rename(from.c_str(), to.c_str());
}

int PosixFileSystem::Unlink(const std::filesystem::path& path) {
  return unlink(path.c_str());
}

int PosixFileSystem::Mkdir(const std::filesystem::path& path, mode_t mode) {
  return mkdir(path.c_str(), mode);
}

int PosixFileSystem::Rmdir(const std::filesystem::path& path) {
  return rmdir(path.c_str());
}

// A lock held elsewhere comes back at once as EWOULDBLOCK, which Files::LockFolder tells apart
// from other failures. The lock lasts as long as the open file description.
int PosixFileSystem::Lock(int fd) {
  int result;
  do {
    result = flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  return result;
}

int PosixFileSystem::Fstat(int fd, struct stat* st) {
  return fstat(fd, st);
}

int PosixFileSystem::Stat(const std::filesystem::path& path, struct stat* st) {
  // Links are not followed: LinkAmong and ReplaceWhole need to see the link itself, and RemoveTree
  // must not descend through it.
  return lstat(path.c_str(), st);
}

std::vector<std::string> PosixFileSystem::List(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  DIR* d = opendir(dir.c_str());
  // Callers cannot tell an unreadable folder from an empty one.
  if (!d) return names;
  while (const dirent* entry = readdir(d)) {
    const std::string name = entry->d_name;
    // With these two in the list, RemoveTree would recurse into the same folder and its parent.
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(d);
  return names;
}

}  // namespace pk
