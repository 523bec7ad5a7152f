#include "basic/csv_text.h"

#include "basic/error.h"
#include "basic/number_scan.h"
#include "basic/numbers.h"
#include "basic/text.h"

namespace pk {

namespace {

constexpr char kEndOfFileMark = '\x1a';  // ^Z, left at the end of text files by DOS editors

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}
bool IsSeparator(char c) {
  return c == ',' || IsLineEnd(c);
}

// End of the data, not counting a ^Z mark at the very end.
size_t DataEnd(const std::string& data) {
  size_t end = data.size();
  while (end > 0 && data[end - 1] == kEndOfFileMark) --end;
  return end;
}

bool OnlyBlanksFrom(const std::string& data, size_t pos, size_t end) {
  for (; pos < end; ++pos) {
    if (data[pos] != ' ' && !IsLineEnd(data[pos])) return false;
  }
  return true;
}

// A number item must be a number and nothing else.
double StrictNumber(const std::string& item, bool quoted) {
  if (quoted) throw BasicError(err::kTypeMismatch);
  const ScannedNumber number = ScanNumber(item);
  if (number.length == 0 || number.length != item.size()) throw BasicError(err::kTypeMismatch);
  return number.value;
}

}  // namespace

void CsvWriter::Text(std::string_view text) {
  // A double quote inside the text would end the item early when it is read back and could
  // shift every item after it; it is written as an apostrophe instead.
  data_ += '"';
  for (char c : text) data_ += c == '"' ? '\'' : c;
  data_ += "\"\r\n";
}

void CsvWriter::Single(float value) {
  data_ += PlainTextBare(value) + "\r\n";
}

void CsvWriter::Integer(long value) {
  data_ += std::to_string(value) + "\r\n";
}

std::string CsvReader::NextItem(bool* quoted) {
  const size_t end = DataEnd(data_);
  size_t pos = pos_;
  if (OnlyBlanksFrom(data_, pos, end)) throw BasicError(err::kInputPastEnd);
  while (pos < end && data_[pos] == ' ') ++pos;

  std::string item;
  if (pos < end && data_[pos] == '"') {
    *quoted = true;
    const size_t begin = ++pos;
    // An unterminated quote ends with its line, so one damaged line cannot swallow the rest.
    while (pos < end && data_[pos] != '"' && !IsLineEnd(data_[pos])) ++pos;
    item = data_.substr(begin, pos - begin);
    while (pos < end && !IsSeparator(data_[pos])) ++pos;
  } else {
    *quoted = false;
    const size_t begin = pos;
    while (pos < end && !IsSeparator(data_[pos])) ++pos;
    item = TrimRight(std::string_view(data_).substr(begin, pos - begin));
  }

  if (pos < end) {
    const char separator = data_[pos++];
    if (separator == '\r' && pos < end && data_[pos] == '\n') ++pos;
  }
  pos_ = pos;
  return item;
}

std::string CsvReader::Text() {
  bool quoted = false;
  return NextItem(&quoted);
}

float CsvReader::Single() {
  bool quoted = false;
  const std::string item = NextItem(&quoted);
  return ToSingle(StrictNumber(item, quoted));
}

int16_t CsvReader::Integer() {
  bool quoted = false;
  const std::string item = NextItem(&quoted);
  return RoundToInt(StrictNumber(item, quoted));
}

bool CsvReader::AtEnd() const {
  return OnlyBlanksFrom(data_, pos_, DataEnd(data_));
}

}  // namespace pk
