// The DOS file system of one folder (the current directory, or drive A:).
// Names are matched case-insensitively against existing files; new files get the name as
// the program spells it. Failures raise BasicError with the runtime's error numbers. Every
// call reaches the disk through a FileSystem, so tests can make any of them fail.
//
// A user action that changes several files is made all-or-nothing by a FileAction: while it
// lives, the undo journal of the folder (pursekep.jnl) keeps what each file held before the
// action touched it; an action cut short is undone at once, or by Recover at the next start.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_ops.h"
#include "platform/file_system.h"

namespace pk {

class ActionJournal;

// A file of fixed-length records, open for random access; closed when it goes out of scope.
class RecordFile {
 public:
  RecordFile() = default;
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();

  bool is_open() const { return fd_ >= 0; }
  void Close();
  // File length / record length, rounded down.
  int32_t Count() const;
  // Record n (from 1); a record past the end reads as blanks, as GET does.
  std::string Read(int32_t n) const;
  // Writes record n (from 1), cut or blank-padded to the record length, and flushes it to the
  // disk.
  void Write(int32_t n, std::string_view record);
  int record_length() const { return record_length_; }

 private:
  friend class Files;
  RecordFile(FileSystem& fs, ActionJournal& journal, int fd, bool writable, int record_length,
             std::filesystem::path path);

  FileSystem* fs_ = nullptr;
  ActionJournal* journal_ = nullptr;
  int fd_ = -1;
  bool writable_ = false;
  int record_length_ = 0;
  std::filesystem::path path_;
};

// An advisory lock on another folder than the working one (drive A:), held while this lives,
// so that two programs never write or restore one drive A: at the same time.
class FolderLock {
 public:
  FolderLock() = default;
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  // Another process held the lock all the time it was waited for.
  bool busy() const { return busy_; }
  // The folder could not be opened, or the lock failed for another reason than a file system
  // without locks: nothing is known to keep other programs out.
  bool failed() const { return failed_; }

 private:
  friend class Files;
  void Release() noexcept;

  FileSystem* fs_ = nullptr;
  int fd_ = -1;
  bool busy_ = false;
  bool failed_ = false;
};

class Files {
 public:
  // The folder on the machine's own file system.
  explicit Files(std::filesystem::path dir);
  // The folder on a file system of the caller's, which must outlive this.
  Files(FileSystem& fs, std::filesystem::path dir);
  Files(Files&& other) noexcept;
  Files& operator=(Files&&) = delete;
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;
  ~Files();

  const std::filesystem::path& dir() const { return ops_.dir(); }
  FileSystem& file_system() const { return ops_.fs(); }
  // Another folder (drive A:) on the same file system, with the same own files. An action
  // there that a crash cut short is undone first (or its journal put aside: `recovery` tells).
  Files At(std::filesystem::path dir, Recovery* recovery = nullptr) const;

  // The program's own files: the only names its undo journal here (and in the folders At
  // gives) may hold. A journal that names any other file is damaged: Recover puts it aside
  // and applies nothing of it. Until this is called, any DOS name is taken.
  void SetOwnFiles(const std::vector<std::string>& names);

  // The path of a file: an existing file whose name matches case-insensitively, else the
  // name as given.
  std::filesystem::path Resolve(std::string_view name) const;
  // Something other than a folder holds the name (a file that cannot be read, or a FIFO,
  // counts: it gives an error when it is read, rather than being taken for missing and
  // written over).
  bool Exists(std::string_view name) const;
  // Whole file; BasicError(53) when missing, and an error for a file larger than `max_size`
  // (a damaged one), before anything is read.
  std::string ReadAll(std::string_view name, off_t max_size = kMaxTextFileSize) const;
  // Replaces the file whole: written to a temporary file in the same folder, flushed and
  // renamed over the old one, so a crash leaves the old file or the new one.
  void WriteAll(std::string_view name, std::string_view data);
  // Opens (creating when missing) for random access. A file that may not be written is
  // opened for reading only, and writing to it raises error 70. A file of more than
  // kMaxRecords records is damaged and raises.
  RecordFile OpenRecords(std::string_view name, int record_length = 65);
  // Deletes; returns false when there was nothing to delete or it failed.
  bool Delete(std::string_view name);
  void Rename(std::string_view from, std::string_view to);
  // Copies this folder's file to `to` in another folder, keeping the source's times; the copy
  // is written as WriteAll writes. Returns 0 on success, non-zero when reading the source
  // (a link, or larger than kMaxFileSize, counts as unreadable) or writing the copy failed.
  int CopyTo(std::string_view name, const Files& to, std::string_view target_name) const;

  // At start, before any file is read: undoes an action that a crash cut short (or puts a
  // journal that fails its checks aside, as damaged.jnl) and removes the temporary files and
  // folders such a crash leaves, without following links. Raises when a sound journal cannot
  // be undone.
  Recovery Recover();
  // A journal of an action that was cut short is in the folder (another program on the
  // folder must leave it to the budget program or the converter, which undo it at start).
  bool HasUnfinishedAction() const;
  // The first of these names that is a link in the folder; empty when none is. The programs
  // refuse to start on such a folder: their files are only ever the folder's own.
  std::string LinkAmong(const std::vector<std::string_view>& names) const;
  // Takes an advisory lock on the folder, held while this lives. False when another process
  // holds it (another copy of the program works here); true when it is taken or the folder
  // cannot be locked at all.
  bool LockFolder();
  // Locks another folder (drive A:), trying again for up to `wait` while another process holds
  // it. On a file system without locks there is nothing to keep others out with, and the lock
  // is taken as held; the working folder itself is covered by LockFolder.
  FolderLock LockOther(const std::filesystem::path& dir, std::chrono::milliseconds wait) const;

 private:
  friend class FileAction;

  std::shared_ptr<FileSystem> owned_;  // the machine's file system, when none was given
  FileOps ops_;
  std::unique_ptr<ActionJournal> journal_;
  int lock_fd_ = -1;
};

// A folder the user named, as an absolute path without "." steps or a trailing "/"
// ("budget/." and "./budget/" both give /home/ann/budget): what messages show of it.
std::filesystem::path AbsoluteFolder(const std::filesystem::path& named);

// One user action on a folder's files, all or nothing. Changes made while it lives are
// journaled first; when it ends normally the journal is removed and the changes stay; when it
// is left by an exception every file it changed is put back at once. Actions nest: an inner
// one is part of the outermost. The destructor raises when the action cannot be ended (the
// journal cannot be removed, or an inner action was undone).
class FileAction {
 public:
  explicit FileAction(Files& files);
  ~FileAction() noexcept(false);
  FileAction(const FileAction&) = delete;
  FileAction& operator=(const FileAction&) = delete;

 private:
  ActionJournal& journal_;
  int exceptions_;
};

}  // namespace pk
