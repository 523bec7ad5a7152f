#include "platform/own_files.h"

#include <cctype>
#include <system_error>

namespace pk {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

}  // namespace

OwnFiles::OwnFiles(const std::vector<std::string>& names, std::vector<fs::path> folders) {
  for (const std::string& name : names) names_.push_back(Lower(name));
  for (fs::path& folder : folders)
    if (!folder.empty()) folders_.push_back(std::move(folder));
}

bool OwnFiles::Ours(const std::string& name) const {
  const std::string lower = Lower(name);
  if (lower.starts_with(".pk-")) return true;
  for (const std::string& own : names_)
    if (own == lower) return true;
  return false;
}

bool OwnFiles::Named(const fs::path& path) const {
  std::error_code ec;
  const fs::path full = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec) return false;
  for (const fs::path& folder : folders_)
    if (fs::equivalent(full.parent_path(), folder, ec) && Ours(full.filename().string()))
      return true;
  return false;
}

bool OwnFiles::Is(const struct stat& file) const {
  for (const fs::path& folder : folders_) {
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
      if (!Ours(entry.path().filename().string())) continue;
      struct stat own {};
      if (stat(entry.path().c_str(), &own) == 0 && own.st_dev == file.st_dev &&
          own.st_ino == file.st_ino)
        return true;
    }
  }
  return false;
}

bool OwnFiles::Opened(int fd) const {
  struct stat opened {};
  if (fstat(fd, &opened) != 0) return true;
  return Is(opened);
}

}  // namespace pk
