#include "import/import_listing.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "budget/files/file_names.h"
#include "platform/cp437.h"

namespace pk::import {

namespace {

using What = EntryFate::What;
using Source = BookEntry::Source;

std::string Amount(int64_t cents) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(cents / 100),
                static_cast<long long>(cents % 100));
  return text;
}

std::string Iso(int year, int month, int day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year % 10000, month % 100, day % 100);
  return text;
}

// Where the matched entry is: "debits.dat record 3", "the queue, waiting".
std::string Where(const BookEntry& b) {
  switch (b.source) {
    case Source::kTyped:
      return std::string(b.kind == QueuedEntry::Kind::kDebit ? kDebitsFile : kCreditsFile) +
             " record " + std::to_string(b.where);
    case Source::kWaiting:
      return "the queue, waiting";
    case Source::kPosted:
      return "the queue, posted";
    case Source::kDropped:
      return "the queue, dropped";
  }
  return {};
}

// The matched entry as a person reads it: "06/09 #101 GROCER 12.34 (debits.dat record 3)".
std::string Matched(const BookEntry& b) {
  char date[8];
  std::snprintf(date, sizeof date, "%02d/%02d", b.month % 100, b.day % 100);
  std::string text = date;
  if (!b.number.empty()) text += " #" + b.number;
  text += " " + Cp437ToUtf8(b.payee) + " " + Amount(b.cents) + " (" + Where(b) + ")";
  return text;
}

// What becomes of an entry, in words, and its word in the CSV.
std::string Said(const EntryFate& f) {
  switch (f.what) {
    case What::kQueued:
      return "queued";
    case What::kInQueue:
      return f.match ? "already in the queue: " + Matched(*f.match)
                     : "already in the queue (its id twice in the statement)";
    case What::kEntered:
      return "already entered: " + Matched(*f.match);
    case What::kOutsideMonth:
      return "outside the begun month";
    case What::kTooLarge:
      return "above 9999.99, which the forms refuse";
    case What::kZero:
      return "without an amount";
  }
  return {};
}

const char* Code(What what) {
  switch (what) {
    case What::kQueued:
      return "queued";
    case What::kInQueue:
      return "in-queue";
    case What::kEntered:
      return "entered";
    case What::kOutsideMonth:
      return "outside-month";
    case What::kTooLarge:
      return "too-large";
    case What::kZero:
      return "no-amount";
  }
  return "";
}

std::string Csv(const std::string& field) {
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string out = "\"";
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// Columns as a person reads them, padded by characters (UTF-8 bytes after the first of each
// character do not count).
size_t Width(const std::string& utf8) {
  return static_cast<size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string Pad(const std::string& text, size_t width) {
  const size_t w = Width(text);
  return w >= width ? text : text + std::string(width - w, ' ');
}

std::string PadLeft(const std::string& text, size_t width) {
  const size_t w = Width(text);
  return w >= width ? text : std::string(width - w, ' ') + text;
}

constexpr size_t kPayeeWidth = 32;  // longer payees are cut in the table (never in the CSV)

std::string CutPayee(const std::string& cp437) {
  return Cp437ToUtf8(cp437.size() > kPayeeWidth ? cp437.substr(0, kPayeeWidth) : cp437);
}

void WriteText(const Statement& statement, const MergeResult& merge, std::ostream& out) {
  size_t number_width = 3, payee_width = 5, amount_width = 6, line_width = 4;
  for (const StatementEntry& e : statement) {
    number_width = std::max(number_width, Width(Cp437ToUtf8(e.check_number)));
    payee_width = std::max(payee_width, Width(CutPayee(e.payee)));
    amount_width = std::max(amount_width, Amount(e.cents < 0 ? -e.cents : e.cents).size());
    line_width = std::max(line_width, std::to_string(e.line).size());
  }
  out << PadLeft("Line", line_width) << "  " << Pad("Date", 10) << "  " << Pad("No.", number_width)
      << "  " << Pad("Payee", payee_width) << "  " << PadLeft("Amount", amount_width) << "  "
      << Pad("Kind", 6) << "  What becomes of it\n";
  for (size_t i = 0; i < statement.size(); ++i) {
    const StatementEntry& e = statement[i];
    const EntryFate& f = merge.fates[i];
    const int64_t cents = e.cents < 0 ? -e.cents : e.cents;
    std::string said = Said(f);
    if (e.rounded) said += " (its amount rounded to cents)";
    out << PadLeft(std::to_string(e.line), line_width) << "  " << Iso(e.year, e.month, e.day)
        << "  " << Pad(Cp437ToUtf8(e.check_number), number_width) << "  "
        << Pad(CutPayee(e.payee), payee_width) << "  " << PadLeft(Amount(cents), amount_width)
        << "  " << Pad(e.cents < 0 ? "debit" : "credit", 6) << "  " << said << "\n";
  }
  const size_t blank = 10 + number_width + payee_width + amount_width + 6 + 6 * 2;
  for (const auto* parts : {&statement.left_out, &statement.skipped}) {
    const char* how = parts == &statement.left_out ? "left out: " : "skipped: ";
    for (const LeftOut& l : *parts)
      out << PadLeft(std::to_string(l.line), line_width) << std::string(blank, ' ') << how
          << l.reason << "\n";
  }
}

void WriteCsv(const Statement& statement, const MergeResult& merge, std::ostream& out) {
  out << "line,date,number,payee,memo,amount,kind,fate,reason,match_date,match_number,"
         "match_payee,match_amount,match_in\n";
  for (size_t i = 0; i < statement.size(); ++i) {
    const StatementEntry& e = statement[i];
    const EntryFate& f = merge.fates[i];
    const int64_t cents = e.cents < 0 ? -e.cents : e.cents;
    out << e.line << "," << Iso(e.year, e.month, e.day) << "," << Csv(Cp437ToUtf8(e.check_number))
        << "," << Csv(Cp437ToUtf8(e.payee)) << "," << Csv(Cp437ToUtf8(e.memo)) << ","
        << Amount(cents) << "," << (e.cents < 0 ? "debit" : "credit") << "," << Code(f.what) << ","
        << (e.rounded ? "rounded" : "");
    if (f.match) {
      const BookEntry& b = *f.match;
      out << "," << Iso(b.year, b.month, b.day) << "," << Csv(b.number) << ","
          << Csv(Cp437ToUtf8(b.payee)) << "," << Amount(b.cents) << "," << Csv(Where(b));
    } else {
      out << ",,,,,";
    }
    out << "\n";
  }
  for (const auto* parts : {&statement.left_out, &statement.skipped}) {
    const char* code = parts == &statement.left_out ? "left-out" : "skipped";
    for (const LeftOut& l : *parts)
      out << l.line << ",,,,,,," << code << "," << Csv(l.reason) << ",,,,,\n";
  }
}

}  // namespace

void WriteListing(const Statement& statement, const MergeResult& merge, ListFormat format,
                  std::ostream& out) {
  if (format == ListFormat::kCsv) {
    WriteCsv(statement, merge, out);
  } else {
    WriteText(statement, merge, out);
  }
}

}  // namespace pk::import
