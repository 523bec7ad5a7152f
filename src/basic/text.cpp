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

std::string_view TrimBlanksAndTabs(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<UserLine> UserFileLines(std::string_view bytes) {
  std::vector<UserLine> lines;
  size_t number = 0;
  for (size_t at = 0; at < bytes.size();) {
    size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(at, end - at);
    at = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    bool control = false;
    for (char c : line) control |= (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F;
    line = TrimBlanksAndTabs(line);
    if (!control && (line.empty() || line[0] == '#')) continue;
    lines.push_back({number, line, control});
  }
  return lines;
}

}  // namespace pk
