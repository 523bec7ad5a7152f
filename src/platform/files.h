// The DOS file system of one folder (the current directory, or drive A:).
// Names are matched case-insensitively against existing files; new files get the name as
// the program spells it. Failures raise BasicError with the runtime's error numbers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace pk {

// A file of fixed-length records, open for random access; closed when it goes out of scope.
class RecordFile {
 public:
  RecordFile() = default;
  RecordFile(int fd, int record_length, std::string name);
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
  // Writes record n (from 1), cut or blank-padded to the record length.
  void Write(int32_t n, std::string_view record);
  int record_length() const { return record_length_; }

 private:
  int fd_ = -1;
  int record_length_ = 0;
  std::string name_;
};

class Files {
 public:
  explicit Files(std::filesystem::path dir);
  const std::filesystem::path& dir() const { return dir_; }

  // The path of a file: an existing file whose name matches case-insensitively, else the
  // name as given.
  std::filesystem::path Resolve(std::string_view name) const;
  // The file opens for reading.
  bool Exists(std::string_view name) const;
  // Whole file; BasicError(53) when missing.
  std::string ReadAll(std::string_view name) const;
  // Replaces the file whole: written to a temporary file in the same folder, flushed and
  // renamed over the old one, so a crash leaves the old file or the new one.
  void WriteAll(std::string_view name, std::string_view data);
  // Opens (creating when missing) for random access.
  RecordFile OpenRecords(std::string_view name, int record_length = 65);
  // Deletes; returns false when there was nothing to delete or it failed.
  bool Delete(std::string_view name);
  void Rename(std::string_view from, std::string_view to);
  // Copies this folder's file to `to` in another folder, keeping the source's times.
  // Returns 0 on success, non-zero when opening, creating or writing in full failed.
  int CopyTo(std::string_view name, const Files& to, std::string_view target_name) const;

 private:
  std::filesystem::path dir_;
};

}  // namespace pk
