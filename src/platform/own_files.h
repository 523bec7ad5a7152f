// The program's own files in its folders, under any spelling and any name: what a printer
// destination or an export's output may never be, since writing there would damage them.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace pk {

class OwnFiles {
 public:
  // `names` are matched case-blind, as the file layer matches them; a name beginning with
  // ".pk-" (the file layer's temporaries) is always one.
  OwnFiles(const std::vector<std::string>& names, std::vector<std::filesystem::path> folders);

  // A path that names one of them in one of the folders, in any case, reached by any path to
  // the folder (also a file not there yet, as one that would be made).
  bool Named(const std::filesystem::path& path) const;
  // A file (as stat or fstat gave it) that is one of them under another name: a link, a
  // second hard link.
  bool Is(const struct stat& file) const;
  // An open file that is one of them; true also when it cannot be told.
  bool Opened(int fd) const;

 private:
  bool Ours(const std::string& name) const;

  std::vector<std::string> names_;
  std::vector<std::filesystem::path> folders_;
};

}  // namespace pk
