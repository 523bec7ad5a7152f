/*
 * Reads QIF text into statement entries in two passes. The first walks the lines, follows the
 * section headers and collects each record's fields as raw text. The second converts them, because
 * the date order and the decimal mark can often be told only from all records together. One
 * unreadable record fails the whole file, so a caller never gets part of a statement.
 */
#include "import/qif_reader.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "import/statement_text.h"

namespace pk::import {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string At(size_t line) {
  return " (line " + std::to_string(line) + ")";
}

// The sections whose records are a bank's or card's entries; the others (investments,
// categories, memorized payees, account lists) are skipped.
bool IsEntrySection(std::string_view type) {
  const std::string t = Lower(Trimmed(type));
  return t == "bank" || t == "ccard" || t == "cash" || t == "oth a" || t == "oth l";
}

// One record's fields as written, without their code letters. The flags tell a missing line from
// an empty one: a bare "D" sets has_date, and SplitDate then refuses the empty text.
struct RawRecord {
  size_t line = 0;
  std::string date, amount, payee, memo, number;
  bool has_date = false, has_amount = false;
};

// A decimal comma when some amount ends in a comma and one or two digits and none in a
// point and digits.
bool DetectDecimalComma(const std::vector<RawRecord>& records) {
  bool comma = false, point = false;
  for (const RawRecord& r : records) {
    const std::string_view a = Trimmed(r.amount);
    // Tests for one, then two digits at the end. "12,50" has its comma before the last two, so it
    // counts; "1,234" has a digit in both places, so a thousands comma decides nothing.
    for (size_t tail = 1; tail <= 2; ++tail) {
      // The index below is unsigned and would wrap on a text this short.
      if (a.size() <= tail) continue;
      const char mark = a[a.size() - tail - 1];
      const bool digits = std::all_of(a.end() - static_cast<long>(tail), a.end(),
                                      [](unsigned char c) { return std::isdigit(c); });
      if (!digits) continue;
      comma = comma || mark == ',';
      point = point || mark == '.';
    }
  }
  return comma && !point;
}

}  // namespace

// Only a header at the very start counts, after an optional byte order mark and blanks. Eight
// characters are enough for the longest of the three, "!account".
bool LooksLikeQif(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  bytes = Trimmed(bytes.substr(0, 256));
  const std::string head = Lower(bytes.substr(0, 8));
  return head.rfind("!type:", 0) == 0 || head.rfind("!account", 0) == 0 ||
         head.rfind("!option", 0) == 0;
}

Statement ReadQif(std::string_view bytes, const QifOptions& options) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::vector<RawRecord> records;
  bool any_type = false, in_entries = false, in_account_list = false;
  RawRecord record;
  bool open = false;  // a record has fields not yet ended by "^"
  size_t line_number = 0;
  for (size_t at = 0; at < bytes.size();) {
    size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(at, end - at);
    // Past the newline, or one past the end when the last line has none; both end the loop
    // correctly.
    at = end + 1;
    ++line_number;
    if (line.size() > kMaxLineBytes)
      throw StatementError("a line longer than " + std::to_string(kMaxLineBytes) + " bytes" +
                           At(line_number));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (Trimmed(line).empty()) continue;
    const char code = line[0];
    const std::string_view value = line.substr(1);
    if (code == '!') {
      // open is also set in skipped sections, so a header in the middle of a record is refused
      // there too.
      if (open) throw StatementError("a record not ended by ^" + At(record.line));
      const std::string header = Lower(Trimmed(value));
      if (header.rfind("type:", 0) == 0) {
        // Set for skipped types as well: a file with only a category list is valid QIF and gives
        // an empty statement.
        any_type = true;
        in_entries = IsEntrySection(header.substr(5));
        in_account_list = false;
      } else if (header == "account") {
        // Lets an account list stand before the first !Type line; its records are read over up to
        // their "^".
        in_account_list = true;
        in_entries = false;
      } else if (header.rfind("option", 0) == 0 || header.rfind("clear", 0) == 0) {
        // Options such as !Option:AutoSwitch change nothing here.
      } else {
        throw StatementError("an unknown header \"!" + std::string(Trimmed(value)) + "\"" +
                             At(line_number));
      }
      continue;
    }
    if (!any_type && !in_account_list)
      throw StatementError("not a QIF statement: no !Type line before its records" +
                           At(line_number));
    if (code == '^') {
      // A "^" with no field before it adds no record, and in a skipped section it only resets the
      // state.
      if (in_entries && open) {
        if (!record.has_date) throw StatementError("a record without a date (D)" + At(record.line));
        if (!record.has_amount)
          throw StatementError("a record without an amount (T)" + At(record.line));
        if (records.size() >= kMaxEntries)
          throw StatementError("more than " + std::to_string(kMaxEntries) + " entries");
        records.push_back(std::move(record));
      }
      record = RawRecord{};
      open = false;
      continue;
    }
    if (!open) {
      record.line = line_number;
      open = true;
    }
    if (!in_entries) continue;
    switch (code) {
      case 'D':
        record.date = std::string(value);
        record.has_date = true;
        break;
      // T wins in either order: after a U it replaces the amount, while a U after a T is ignored.
      case 'T':
      case 'U':
        // U is the same amount in more digits where both are given.
        if (!record.has_amount || code == 'T') record.amount = std::string(value);
        record.has_amount = true;
        break;
      case 'P':
        record.payee = std::string(value);
        break;
      case 'M':
        record.memo = std::string(value);
        break;
      case 'N':
        record.number = std::string(value);
        break;
      default:
        break;  // category, cleared, address and split lines
    }
  }
  // A skipped section may end without "^", as none of its records are kept.
  if (open && in_entries)
    throw StatementError("the last record is not ended by ^ (the file is cut short?)" +
                         At(record.line));
  if (!any_type) throw StatementError("not a QIF statement: it has no !Type line");

  // dates[i] belongs to records[i]; the loop that builds the entries relies on the two having the
  // same order and length.
  std::vector<DateText> dates;
  for (const RawRecord& r : records) {
    const std::optional<DateText> d = SplitDate(r.date);
    if (!d) throw StatementError("a date that cannot be read: \"" + r.date + "\"" + At(r.line));
    dates.push_back(*d);
  }
  const bool comma =
      options.decimal_comma_given ? options.decimal_comma : DetectDecimalComma(records);
  // Quicken writes dates month first; files with dots between the numbers are European.
  DateOrder order = options.date_order;
  if (order == DateOrder::kUnknown) {
    const bool dots = std::any_of(records.begin(), records.end(), [](const RawRecord& r) {
      return r.date.find('.') != std::string::npos;
    });
    // The second argument counts only when the dates do not settle the order. "10.06.2026" alone
    // fits both, so its dots make it 10 June; "10/06/2026" becomes October 6, unless the amounts
    // have a decimal comma.
    order =
        DetectDateOrder(dates, dots || comma ? DateOrder::kDayMonthYear : DateOrder::kMonthDayYear);
  }
  Statement out;
  for (size_t i = 0; i < records.size(); ++i) {
    const RawRecord& r = records[i];
    const std::optional<Ymd> ymd = ResolveDate(dates[i], order);
    if (!ymd) throw StatementError("a date that cannot be read: \"" + r.date + "\"" + At(r.line));
    const std::optional<int64_t> cents = ParseCents(r.amount, comma);
    if (!cents)
      throw StatementError("an amount that cannot be read: \"" + r.amount + "\"" + At(r.line));
    // id stays empty, as no QIF field fills it, so EntryKey builds this entry's key from date,
    // amount and payee.
    StatementEntry e;
    e.line = r.line;
    e.year = ymd->year;
    e.month = ymd->month;
    e.day = ymd->day;
    e.cents = *cents;
    e.payee = CleanText(r.payee);
    e.memo = CleanText(r.memo);
    e.check_number = CleanText(r.number);
    if (e.payee.size() > kMaxTextBytes) e.payee.resize(kMaxTextBytes);
    if (e.memo.size() > kMaxTextBytes) e.memo.resize(kMaxTextBytes);
    if (e.check_number.size() > kMaxIdBytes) e.check_number.resize(kMaxIdBytes);
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace pk::import
