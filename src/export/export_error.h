// An export that cannot be made: one line for the user, and exit status 1.
#pragma once

#include <stdexcept>
#include <string>

namespace pk {

class ExportError : public std::runtime_error {
 public:
  explicit ExportError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace pk
