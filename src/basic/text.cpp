/*
 * Pads, trims and changes the case of byte strings, each function returning a new string and
 * leaving its input alone. Only the blank character counts as blank, so tabs stay.
 */
#include "basic/text.h"

namespace pk {

std::string FitField(std::string_view text, size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

std::string TrimLeft(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  // A text of blanks alone has no first position, and substr would throw on npos.
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string TrimRight(std::string_view text) {
  const size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string ToUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Bytes outside a to z, accented letters included, pass through unchanged.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string ToLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace pk
