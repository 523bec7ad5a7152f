// Bank profiles: the options one bank's statements need (their columns, date order, decimal
// comma, ...), saved once under a name and used again with --profile. A profile is a plain
// text file in the user's configuration folder, one option a line as on the command line:
//
//   # pursekep-import bank profile
//   --columns date,-,payee,debit,credit
//   --date-format dmy
//   --decimal-comma
//
// Blank lines and lines that begin with "#" are passed over; an option's value is the rest of
// its line after the blanks that follow the option (so it may hold blanks itself).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pk::import {

// A profile that cannot be used: its message names the file and, for a damaged one, the line.
class ProfileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr size_t kMaxProfileBytes = 64 * 1024;
constexpr size_t kMaxProfileNameBytes = 64;

// Where profiles are kept: $XDG_CONFIG_HOME/pursekeep/profiles, or ~/.config/pursekeep/profiles
// when XDG_CONFIG_HOME is not set (or not an absolute path, as the XDG rules say); nothing
// when neither that nor HOME is set.
std::optional<std::filesystem::path> ProfileFolder(const char* xdg_config_home, const char* home);

// True for a name a profile may have: letters, digits, ".", "_" and "-", a letter or digit
// first, at most kMaxProfileNameBytes.
bool ProfileNameAllowed(std::string_view name);

// True for an option a profile may hold (those that say how a bank writes its statements);
// `takes_value` says whether a value follows it.
bool IsProfileOption(std::string_view option, bool* takes_value = nullptr);

// One option of a profile, with the line it stands on.
struct ProfileLine {
  size_t line = 0;
  std::vector<std::string> words;  // the option, and its value when it takes one
};

// The options of a profile's bytes. Raises ProfileError ("line 3: ...") for a line that is
// not an option a profile may hold, a value missing or where none belongs, control
// characters, or bytes past kMaxProfileBytes.
std::vector<ProfileLine> ParseProfile(std::string_view bytes);

// The bytes of a profile that holds the profile options among `args` (a command line that
// the command's parser accepted), in their order.
std::string ProfileBytes(const std::string& name, const std::vector<std::string>& args);

// Reads the profile `name` of `folder`; raises ProfileError when there is none, or it cannot
// be read, or it is damaged.
std::vector<ProfileLine> ReadProfile(const std::filesystem::path& folder, const std::string& name);

// Writes the profile whole through a temporary file, making the folder (readable by its
// owner only) when it is not there; raises ProfileError when that fails. Returns its path.
std::filesystem::path SaveProfile(const std::filesystem::path& folder, const std::string& name,
                                  const std::string& bytes);

// A command line with its profile options dealt with: `args` holds the options of the
// profile named by --profile first (so that the command line's own, after them, win) and
// the command line without --profile and --save-profile; `save_as` names the profile to save.
struct ProfileRun {
  std::vector<std::string> args;
  std::string save_as;
};

// A --profile or --save-profile without a name, or with one a profile may not have.
class ProfileNameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Each option of the profile goes through `check`, which raises std::exception for one the
// command does not accept; that makes the profile damaged (a ProfileError naming its line).
// `folder` is nothing when the user has no configuration folder.
ProfileRun PrepareProfile(const std::vector<std::string>& args,
                          const std::optional<std::filesystem::path>& folder,
                          const std::function<void(const std::vector<std::string>&)>& check);

// Saves the profile options of `run.args` as `run.save_as`, when it names one; returns what
// to tell the user ("" for none).
std::string SaveProfileOf(const ProfileRun& run,
                          const std::optional<std::filesystem::path>& folder);

}  // namespace pk::import
