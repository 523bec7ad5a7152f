#include "import/bank_profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "basic/text.h"

namespace pk::import {

namespace fs = std::filesystem;

namespace {

struct Option {
  std::string_view name;
  bool takes_value;
};

// The options that say how a bank writes its statements. The others of a command line (the
// folder, the dry run, the list's format, the profiles themselves) are about one run only.
constexpr std::array<Option, 10> kOptions = {{
    {"--format", true},
    {"--columns", true},
    {"--date-format", true},
    {"--decimal-comma", false},
    {"--decimal-point", false},
    {"--delimiter", true},
    {"--sign-column", true},
    {"--amounts", true},
    {"--date-column", true},
    {"--account", true},
}};

// Options of one run that take a value, so that the value is not taken for an option.
constexpr std::array<std::string_view, 4> kRunOptionsWithValue = {"-C", "--format-out", "--profile",
                                                                  "--save-profile"};

[[noreturn]] void Damaged(size_t line, const std::string& what) {
  throw ProfileError("line " + std::to_string(line) + ": " + what);
}

fs::path PathOf(const fs::path& folder, const std::string& name) {
  return folder / name;
}

}  // namespace

std::optional<fs::path> ProfileFolder(const char* xdg_config_home, const char* home) {
  if (xdg_config_home && xdg_config_home[0] == '/')
    return fs::path(xdg_config_home) / "pursekeep" / "profiles";
  if (home && home[0] != '\0') return fs::path(home) / ".config" / "pursekeep" / "profiles";
  return std::nullopt;
}

bool ProfileNameAllowed(std::string_view name) {
  const auto letter_or_digit = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  };
  return !name.empty() && name.size() <= kMaxProfileNameBytes && letter_or_digit(name[0]) &&
         std::all_of(name.begin(), name.end(), [&](char c) {
           return letter_or_digit(c) || c == '.' || c == '_' || c == '-';
         });
}

bool IsProfileOption(std::string_view option, bool* takes_value) {
  for (const Option& o : kOptions) {
    if (o.name != option) continue;
    if (takes_value) *takes_value = o.takes_value;
    return true;
  }
  return false;
}

std::vector<ProfileLine> ParseProfile(std::string_view bytes) {
  if (bytes.size() > kMaxProfileBytes)
    throw ProfileError("larger than a profile can be (" + std::to_string(kMaxProfileBytes) +
                       " bytes)");
  std::vector<ProfileLine> lines;
  for (const UserLine& user : UserFileLines(bytes)) {
    const size_t number = user.number;
    const std::string_view line = user.text;
    if (user.control) Damaged(number, "a control character");
    const size_t blank = line.find_first_of(" \t");
    const std::string option(line.substr(0, blank));
    const std::string_view value = blank == std::string_view::npos
                                       ? std::string_view{}
                                       : TrimBlanksAndTabs(line.substr(blank));
    bool takes_value = false;
    if (!IsProfileOption(option, &takes_value))
      Damaged(number, "\"" + option + "\" is not an option a profile may hold");
    if (takes_value && value.empty()) Damaged(number, option + " needs a value");
    if (!takes_value && !value.empty()) Damaged(number, option + " takes no value");
    ProfileLine l{number, {option}};
    if (takes_value) l.words.emplace_back(value);
    lines.push_back(std::move(l));
  }
  return lines;
}

std::string ProfileBytes(const std::string& name, const std::vector<std::string>& args) {
  std::string out = "# pursekep-import bank profile \"" + name +
                    "\", written by --save-profile: one option a line, as on the command "
                    "line\n";
  for (size_t i = 0; i < args.size(); ++i) {
    bool takes_value = false;
    if (IsProfileOption(args[i], &takes_value)) {
      out += args[i];
      if (takes_value && i + 1 < args.size()) out += " " + args[++i];
      out += "\n";
    } else if (std::find(kRunOptionsWithValue.begin(), kRunOptionsWithValue.end(), args[i]) !=
               kRunOptionsWithValue.end()) {
      ++i;
    }
  }
  return out;
}

std::vector<ProfileLine> ReadProfile(const fs::path& folder, const std::string& name) {
  const fs::path path = PathOf(folder, name);
  std::error_code ec;
  if (!fs::exists(path, ec))
    throw ProfileError("no bank profile \"" + name + "\" (" + path.string() +
                       "); save one with --save-profile " + name);
  if (!fs::is_regular_file(path, ec)) throw ProfileError(path.string() + ": not a file");
  if (fs::file_size(path, ec) > kMaxProfileBytes)
    throw ProfileError(path.string() + ": larger than a profile can be (" +
                       std::to_string(kMaxProfileBytes) + " bytes)");
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in && !in.eof()) throw ProfileError(path.string() + ": cannot be read");
  try {
    return ParseProfile(bytes.str());
  } catch (const ProfileError& e) {
    throw ProfileError(path.string() + " " + e.what() + "; the profile is damaged");
  }
}

fs::path SaveProfile(const fs::path& folder, const std::string& name, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw ProfileError(folder.string() + ": " + ec.message());
  ::chmod(folder.c_str(), 0700);
  const fs::path path = PathOf(folder, name);
  // A temporary of a random name, made new (never through a link planted there), then put in
  // place whole.
  std::random_device random;
  const fs::path temporary = folder / (".pk-tmp-" + std::to_string(random()) + "-" + name);
  const int fd =
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) throw ProfileError(temporary.string() + ": " + std::strerror(errno));
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  const bool whole = written == bytes.size() && ::fsync(fd) == 0;
  ::close(fd);
  if (!whole || ::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    throw ProfileError(path.string() + ": " + std::strerror(error));
  }
  return path;
}

namespace {

const std::filesystem::path& FolderOrFail(const std::optional<fs::path>& folder) {
  if (!folder)
    throw ProfileError(
        "no configuration folder for bank profiles: neither XDG_CONFIG_HOME nor HOME is set");
  return *folder;
}

}  // namespace

ProfileRun PrepareProfile(const std::vector<std::string>& args,
                          const std::optional<fs::path>& folder,
                          const std::function<void(const std::vector<std::string>&)>& check) {
  ProfileRun run;
  std::string use;
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--profile" && args[i] != "--save-profile") {
      rest.push_back(args[i]);
      continue;
    }
    if (i + 1 >= args.size()) throw ProfileNameError(args[i] + " needs a name");
    const std::string& name = args[++i];
    if (!ProfileNameAllowed(name))
      throw ProfileNameError(args[i - 1] + ": \"" + name +
                             "\" is no profile name (letters, digits, . _ and -, a letter or "
                             "digit first)");
    (args[i - 1] == "--profile" ? use : run.save_as) = name;
  }
  if (!use.empty()) {
    const fs::path& place = FolderOrFail(folder);
    for (const ProfileLine& line : ReadProfile(place, use)) {
      try {
        check(line.words);
      } catch (const std::exception& e) {
        throw ProfileError((place / use).string() + " line " + std::to_string(line.line) + ": " +
                           e.what() + "; the profile is damaged");
      }
      run.args.insert(run.args.end(), line.words.begin(), line.words.end());
    }
  }
  run.args.insert(run.args.end(), rest.begin(), rest.end());
  return run;
}

std::string SaveProfileOf(const ProfileRun& run, const std::optional<fs::path>& folder) {
  if (run.save_as.empty()) return {};
  const fs::path path =
      SaveProfile(FolderOrFail(folder), run.save_as, ProfileBytes(run.save_as, run.args));
  return "saved the bank profile " + run.save_as + " (" + path.string() + ")";
}

}  // namespace pk::import
