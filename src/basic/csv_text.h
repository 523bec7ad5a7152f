// The comma-separated text form of the configuration, balance, index and memo files:
// one item per line, CRLF line ends, texts in double quotes, numbers as bare plain text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pk {

class CsvWriter {
 public:
  void Text(std::string_view text);  // "text"CRLF
  void Single(float value);          // PlainTextBare(value) CRLF
  void Integer(long value);          // digits CRLF
  const std::string& data() const { return data_; }

 private:
  std::string data_;
};

// Reads the items back in order, as INPUT # does. Past the end of the data raises
// BasicError(62); a number item that is not a number raises BasicError(13); an integer item
// outside 16 bits raises BasicError(6).
class CsvReader {
 public:
  explicit CsvReader(std::string data) : data_(std::move(data)) {}
  std::string Text();
  float Single();
  int16_t Integer();
  bool AtEnd() const;  // only blanks and line ends (and a ^Z) remain

 private:
  std::string NextItem(bool* quoted);
  std::string data_;
  size_t pos_ = 0;
};

}  // namespace pk
