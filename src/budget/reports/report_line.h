// A printed report line laid out by printer column (column 1 is the left margin).
#pragma once

#include <string>
#include <string_view>

namespace pk {

class ReportLine {
 public:
  // Text starting at a column. An amount that overflowed its field earlier on the line (the
  // "%" form) has pushed every later column to the right by its extra characters.
  ReportLine& At(int column, std::string_view text);
  // An amount in a quoted format ("$$####.##", "+$$####.##", ...) starting at a column.
  ReportLine& Amount(int column, std::string_view format, double value);
  // Text directly after what the line holds.
  ReportLine& Then(std::string_view text);
  const std::string& text() const { return text_; }

 private:
  void MoveTo(int column);
  std::string text_;
  size_t shift_ = 0;  // extra characters of overflowed amounts so far
};

}  // namespace pk
