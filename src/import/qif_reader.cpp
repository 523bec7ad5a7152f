#include "import/qif_reader.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "basic/text.h"
#include "import/statement_text.h"

namespace pk::import {

namespace {

// The sections whose records are a bank's or card's entries; the others (investments,
// categories, memorized payees, account lists) are skipped.
bool IsEntrySection(std::string_view type) {
  const std::string t = ToLower(Trimmed(type));
  return t == "bank" || t == "ccard" || t == "cash" || t == "oth a" || t == "oth l";
}

struct RawRecord {
  size_t line = 0;
  std::string date, amount, payee, memo, number;
  bool has_date = false, has_amount = false;
  bool in_split = false;  // an S line began the splits: their lines are not the entry's
  int account = -1;       // an index of the accounts named by !Account records
};

// A comment line, which some writers put above the records.
bool IsComment(std::string_view line) {
  return line.substr(0, 1) == "#";
}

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

bool LooksLikeQif(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  bytes = bytes.substr(0, 4096);
  // The first line that is neither blank nor a comment.
  for (size_t at = 0; at < bytes.size();) {
    size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = Trimmed(bytes.substr(at, end - at));
    at = end + 1;
    if (line.empty() || IsComment(line)) continue;
    const std::string head = ToLower(line.substr(0, 8));
    return line == "^" || head.rfind("!type:", 0) == 0 || head.rfind("!account", 0) == 0 ||
           head.rfind("!option", 0) == 0 || head.rfind("!clear", 0) == 0;
  }
  return false;
}

Statement ReadQif(std::string_view bytes, const QifOptions& options) {
  std::vector<RawRecord> records;
  std::vector<StatementAccount> accounts;
  bool any_type = false, in_entries = false, in_account_list = false;
  bool auto_switch = false;  // between !Option:AutoSwitch and !Clear:AutoSwitch: a list
  bool investments = false;
  int account = -1;
  RawRecord record;
  bool open = false;  // a record has fields not yet ended by "^"
  StatementLines lines(bytes);
  for (StatementLine next; lines.Next(next);) {
    const std::string_view line = next.text;
    const size_t line_number = next.number;
    if (IsComment(line)) continue;
    const char code = line[0];
    const std::string_view value = line.substr(1);
    if (code == '!') {
      if (open) throw StatementError("a record not ended by ^" + AtLine(record.line));
      const std::string header = ToLower(Trimmed(value));
      if (header.rfind("type:", 0) == 0) {
        any_type = true;
        in_entries = IsEntrySection(header.substr(5));
        investments = investments || Trimmed(header.substr(5)).rfind("invst", 0) == 0;
        in_account_list = false;
      } else if (header == "account") {
        in_account_list = true;
        in_entries = false;
      } else if (header.rfind("option:autoswitch", 0) == 0) {
        auto_switch = true;
      } else if (header.rfind("clear:autoswitch", 0) == 0) {
        auto_switch = false;
      } else if (header.rfind("option", 0) == 0 || header.rfind("clear", 0) == 0) {
        // Other options change nothing here.
      } else {
        throw StatementError("an unknown header \"!" + std::string(Trimmed(value)) + "\"" +
                             AtLine(line_number));
      }
      continue;
    }
    if (code == '^' && !open) continue;  // an end of record with no record, as some files begin
    if (!any_type && !in_account_list)
      throw StatementError("not a QIF statement: no !Type line before its records" +
                           AtLine(line_number));
    if (code == '^') {
      // An account record outside the list of AutoSwitch: the account of the entries after it.
      if (in_account_list && open && !auto_switch && !record.payee.empty()) {
        account = -1;
        for (size_t i = 0; i < accounts.size(); ++i)
          if (accounts[i].id == record.payee) account = static_cast<int>(i);
        if (account < 0) {
          account = static_cast<int>(accounts.size());
          accounts.push_back({record.payee, record.memo, 0, std::nullopt});
        }
      }
      if (in_entries && open) {
        if (!record.has_date)
          throw StatementError("a record without a date (D)" + AtLine(record.line));
        if (!record.has_amount)
          throw StatementError("a record without an amount (T)" + AtLine(record.line));
        if (records.size() >= kMaxEntries)
          throw StatementError("more than " + std::to_string(kMaxEntries) + " entries");
        record.account = account;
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
    if (in_account_list && !auto_switch) {
      // N the account's name, T its type.
      if (code == 'N') record.payee = CleanText(value).substr(0, kMaxIdBytes);
      if (code == 'T') record.memo = CleanText(value).substr(0, 32);
      continue;
    }
    if (!in_entries) continue;
    if (code == 'S') record.in_split = true;
    if (record.in_split) continue;  // a split's category, memo, amount (and date) lines
    switch (code) {
      case 'D':
        if (!record.has_date) record.date = std::string(value);
        record.has_date = true;
        break;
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
  if (open && in_entries)
    throw StatementError("the last record is not ended by ^ (the file is cut short?)" +
                         AtLine(record.line));
  if (!any_type) throw StatementError("not a QIF statement: it has no !Type line");
  if (records.empty() && investments)
    throw StatementError("an investment statement: it holds no bank entries");

  Statement out;
  std::vector<DateText> dates;
  for (const RawRecord& r : records) {
    const std::optional<DateText> d = SplitDate(r.date);
    if (!d) throw StatementError("a date that cannot be read: \"" + r.date + "\"" + AtLine(r.line));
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
    const DateOrder fallback = dots || comma ? DateOrder::kDayMonthYear : DateOrder::kMonthDayYear;
    order = DetectDateOrder(dates, fallback);
    out.date_order_guessed = DetectDateOrder(dates, DateOrder::kUnknown) == DateOrder::kUnknown;
  }
  for (size_t i = 0; i < records.size(); ++i) {
    const RawRecord& r = records[i];
    const std::optional<Ymd> ymd = ResolveDate(dates[i], order);
    if (!ymd)
      throw StatementError("a date that cannot be read: \"" + r.date + "\"" + AtLine(r.line));
    StatementEntry e;
    const std::optional<int64_t> cents = ParseCents(r.amount, comma, &e.rounded);
    if (!cents)
      throw StatementError("an amount that cannot be read: \"" + r.amount + "\"" + AtLine(r.line));
    if (e.rounded) ++out.rounded;
    if (r.account >= 0) {
      StatementAccount& a = accounts[static_cast<size_t>(r.account)];
      e.account = a.id;
      ++a.entries;
    }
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
  for (StatementAccount& a : accounts)
    if (a.entries > 0) out.accounts.push_back(std::move(a));
  return out;
}

}  // namespace pk::import
