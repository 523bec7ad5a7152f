// Errors as the program's BASIC runtime numbered them, and the end of the program.
#pragma once

#include <stdexcept>
#include <string>

namespace pk {

// Error numbers carried by BasicError.
namespace err {
constexpr int kOverflow = 6;
constexpr int kSubscriptOutOfRange = 9;
constexpr int kTypeMismatch = 13;
constexpr int kFileNotFound = 53;
constexpr int kBadFileMode = 54;
constexpr int kDeviceIo = 57;
constexpr int kDiskFull = 61;
constexpr int kInputPastEnd = 62;
constexpr int kBadRecordNumber = 63;
constexpr int kRestartRequest = 69;  // not a fault: the program starts over silently
constexpr int kPermissionDenied = 70;
constexpr int kDiskNotReady = 71;
constexpr int kPathFileAccess = 75;
constexpr int kPathNotFound = 76;
}  // namespace err

// A file, device or value error; the program-wide handler shows its number.
class BasicError : public std::runtime_error {
 public:
  explicit BasicError(int number, const std::string& what = {})
      : std::runtime_error(what.empty() ? "error " + std::to_string(number) : what),
        number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

// Raised to make the program continue at its restart point without a message.
inline BasicError RestartRequest() {
  return BasicError(err::kRestartRequest, "restart request");
}

// The end of the program, carrying its exit status; caught in main after the terminal is restored.
class ProgramEnd {
 public:
  explicit ProgramEnd(int status = 0) : status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

}  // namespace pk
