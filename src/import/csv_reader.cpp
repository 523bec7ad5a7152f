#include "import/csv_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <tuple>

#include "basic/text.h"
#include "import/csv_header.h"
#include "import/statement_text.h"

namespace pk::import {

namespace {

// The fields of one line into `fields`; false when a quote does not close on it.
bool Split(std::string_view line, char delimiter, size_t max_fields,
           std::vector<std::string>& fields) {
  fields.clear();
  std::string field;
  bool quoted = false, was_quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"' && Trimmed(field).empty()) {
      field.clear();
      quoted = was_quoted = true;
    } else if (c == delimiter) {
      fields.push_back(was_quoted ? field : std::string(Trimmed(field)));
      field.clear();
      was_quoted = false;
      if (fields.size() > max_fields) return true;
    } else {
      field += c;
    }
  }
  if (quoted) return false;
  fields.push_back(was_quoted ? field : std::string(Trimmed(field)));
  return true;
}

std::vector<std::string> SplitOrRefuse(const StatementLine& line, char delimiter) {
  std::vector<std::string> fields;
  if (!Split(line.text, delimiter, kMaxCsvColumns, fields))
    throw StatementError(
        "a quoted field runs over the end of the line (fields over several lines are not "
        "read)" +
        AtLine(line.number));
  if (fields.size() > kMaxCsvColumns)
    throw StatementError("more than " + std::to_string(kMaxCsvColumns) + " columns" +
                         AtLine(line.number));
  return fields;
}

// The delimiter that gives the longest run of lines with one field count (two or more): the
// entries of a statement are such a run, whatever title or summary lines stand around them.
// Of equal runs, the one with more fields.
char DetectDelimiter(const std::vector<StatementLine>& lines) {
  char best = ',';
  size_t best_run = 0, best_fields = 0;
  std::vector<std::string> fields;
  for (char candidate : {',', ';', '\t', '|'}) {
    size_t run = 0, run_fields = 0, longest = 0, longest_fields = 0;
    for (const StatementLine& line : lines) {
      const size_t count = Split(line.text, candidate, kMaxCsvColumns, fields) ? fields.size() : 0;
      if (count >= 2 && count == run_fields) {
        ++run;
      } else {
        run = count >= 2 ? 1 : 0;
        run_fields = count;
      }
      if (run > longest || (run == longest && run_fields > longest_fields)) {
        longest = run;
        longest_fields = run_fields;
      }
    }
    if (longest > best_run || (longest == best_run && longest_fields > best_fields)) {
      best_run = longest;
      best_fields = longest_fields;
      best = candidate;
    }
  }
  return best;
}

bool EndsInMarkAndDigits(std::string_view a, char mark) {
  // Whatever follows the last digit, such as a currency or a closing parenthesis, is cut off
  // first, so "12,50 EUR" is judged as "12,50".
  a = Trimmed(a);
  while (!a.empty() && !std::isdigit(static_cast<unsigned char>(a.back()))) a.remove_suffix(1);
  // Only one or two digits after the mark tell of decimals. "1.234,5" counts for the comma, while
  // "1,234" counts for neither mark, as its comma may separate thousands.
  for (size_t tail = 1; tail <= 2; ++tail) {
    if (a.size() <= tail) continue;
    if (a[a.size() - tail - 1] == mark &&
        std::all_of(a.end() - static_cast<long>(tail), a.end(),
                    [](unsigned char c) { return std::isdigit(c); }))
      return true;
  }
  return false;
}

// Whether an amount's text carries a minus (or the parentheses or DR of one), whichever its
// decimal mark.
bool Negative(std::string_view text) {
  bool rounded = false;
  std::optional<int64_t> cents = ParseCents(text, false, &rounded);
  if (!cents) cents = ParseCents(text, true, &rounded);
  return cents && *cents < 0;
}

std::string_view CellOf(const std::vector<std::string>& row, int col) {
  if (col < 0 || static_cast<size_t>(col) >= row.size()) return {};
  return row[static_cast<size_t>(col)];
}

// What the values of a column that may say money out or in have been.
struct SignValues {
  size_t known = 0;
  std::vector<std::string> unknown;  // the first few not understood, for the message
};

// At most this many lines that are no entries may follow the last entry (a total, an end
// mark, an opening and a closing balance), and stand between the header and the first entry
// (pending entries without a date); more are not a summary.
constexpr size_t kMaxTrailingLines = 5;
constexpr size_t kMaxLeadingLines = 30;

class CsvReader {
 public:
  CsvReader(std::string_view bytes, const CsvOptions& options)
      : bytes_(bytes),
        options_(options),
        charges_positive_(options.amount_signs == AmountSigns::kChargesPositive) {}

  Statement Read() {
    FindLayout();
    Survey();
    Decide();
    return Entries();
  }

 private:
  // The delimiter and the columns; the header's line number (0 with --columns).
  void FindLayout() {
    std::vector<StatementLine> first;
    StatementLines lines(bytes_);
    for (StatementLine line; first.size() < 200 && lines.Next(line);) first.push_back(line);
    if (first.empty()) throw StatementError("the CSV file is empty");
    delimiter_ = options_.delimiter ? options_.delimiter : DetectDelimiter(first);
    if (!options_.columns.empty()) {
      layout_ = LayoutOfColumns(options_.columns, options_);
      return;
    }
    size_t most_named = 0;
    std::vector<std::string> likeliest;
    for (size_t i = 0; i < first.size() && i < 30; ++i) {
      const std::vector<std::string> cells = SplitOrRefuse(first[i], delimiter_);
      if (std::optional<CsvLayout> layout = LayoutOfHeader(cells, options_)) {
        layout_ = std::move(*layout);
        header_line_ = first[i].number;
        return;
      }
      const size_t named = static_cast<size_t>(std::count_if(
          cells.begin(), cells.end(), [](const std::string& c) { return !HeaderKey(c).empty(); }));
      if (named > most_named) {
        most_named = named;
        likeliest = cells;
      }
    }
    throw StatementError("no header line names a date, a payee and an amount column" +
                         (likeliest.empty() ? std::string() : ": " + WhyNoHeader(likeliest)) +
                         "; give the columns with --columns (for example --columns "
                         "date,payee,amount)");
  }

  // Why a line of the statement is no entry; empty when it is one.
  std::string WhyNoEntry(const std::vector<std::string>& row) const {
    if (row.size() < layout_.needed)
      return std::to_string(row.size()) + " columns, where " + std::to_string(layout_.needed) +
             " are needed";
    const std::string_view date = Trimmed(CellOf(row, layout_.date));
    if (date.empty()) {
      // Say what the line holds instead ("Endsaldo"), for the user to recognise it.
      const auto text = std::find_if(row.begin(), row.end(),
                                     [](const std::string& c) { return !Trimmed(c).empty(); });
      return "no date" +
             (text == row.end() ? std::string() : " (\"" + CleanText(*text) + "\" ...)");
    }
    if (!SplitDate(date)) return "a date that cannot be read: \"" + std::string(date) + "\"";
    return {};
  }

  bool InBody(const StatementLine& line) const { return line.number > header_line_; }

  // The first reading: which lines are entries, their dates, the decimal mark, what the
  // columns that may say money out or in hold, and the count, refused as soon as it is past
  // its bound.
  void Survey() {
    StatementLines lines(bytes_);
    std::vector<LeftOut> pending;  // lines that are no entries since the last entry
    maybe_values_.resize(layout_.maybe_signs.size());
    for (StatementLine line; lines.Next(line);) {
      if (!InBody(line)) continue;
      const std::vector<std::string> row = SplitOrRefuse(line, delimiter_);
      const std::string why = WhyNoEntry(row);
      if (!why.empty()) {
        // Lines before the first entry of a statement without a header are its title.
        if (rows_.empty() && header_line_ == 0) {
          if (!title_) title_ = LeftOut{line.number, why, {}};
          continue;
        }
        pending.push_back({line.number, why, {}});
        if (pending.size() > (rows_.empty() ? kMaxLeadingLines : kMaxTrailingLines))
          throw StatementError(pending.front().reason + AtLine(pending.front().line));
        continue;
      }
      if (!pending.empty()) {
        if (!rows_.empty())  // a line between entries that is no entry
          throw StatementError(pending.front().reason + AtLine(pending.front().line));
        skipped_ = std::move(pending);  // lines between the header and the first entry
        pending.clear();
      }
      if (rows_.size() >= kMaxEntries)
        throw StatementError("more than " + std::to_string(kMaxEntries) + " entries" +
                             AtLine(line.number));
      rows_.push_back({line.number, *SplitDate(CellOf(row, layout_.date))});
      Compare(row, layout_.date, layout_.other_dates, "dates", line.number, "--date-column");
      Compare(row, layout_.amount, layout_.other_amounts, "amounts", line.number, "--columns");
      for (int col : {layout_.amount, layout_.debit, layout_.credit, layout_.balance}) {
        comma_ = comma_ || EndsInMarkAndDigits(CellOf(row, col), ',');
        point_ = point_ || EndsInMarkAndDigits(CellOf(row, col), '.');
      }
      if (Negative(CellOf(row, layout_.amount))) signed_amounts_ = true;
      if (layout_.sign >= 0) CheckSign(row, line.number);
      for (size_t i = 0; i < layout_.maybe_signs.size(); ++i) {
        const std::string_view value = Trimmed(CellOf(row, layout_.maybe_signs[i]));
        if (value.empty()) continue;
        SignValues& v = maybe_values_[i];
        if (MoneyOut(value, {})) {
          ++v.known;
        } else if (v.unknown.size() < 3 &&
                   std::find(v.unknown.begin(), v.unknown.end(), value) == v.unknown.end()) {
          v.unknown.emplace_back(value);
        }
      }
    }
    for (LeftOut& l : pending) skipped_.push_back(std::move(l));
    if (rows_.empty()) {
      if (skipped_.empty() && title_) skipped_.push_back(*title_);
      if (!skipped_.empty())
        throw StatementError("no line holds an entry: " + skipped_.front().reason +
                             AtLine(skipped_.front().line));
      throw StatementError("the statement holds no entries");
    }
  }

  // Columns as sure as the one taken must say the same on every line.
  void Compare(const std::vector<std::string>& row, int taken, const std::vector<int>& others,
               const char* what, size_t line, const char* option) const {
    for (int other : others) {
      if (Trimmed(CellOf(row, other)) == Trimmed(CellOf(row, taken))) continue;
      throw StatementError(layout_.NameOf(taken) + " and " + layout_.NameOf(other) +
                           " both seem to hold the " + what + ", and they differ" + AtLine(line) +
                           ": choose one with " + option);
    }
  }

  void CheckSign(const std::vector<std::string>& row, size_t line) const {
    const std::string_view value = CellOf(row, layout_.sign);
    if (MoneyOut(value, options_.money_out)) return;
    std::string text = "the column " + layout_.NameOf(layout_.sign) +
                       " says whether an amount is money out or in, but \"" +
                       std::string(Trimmed(value)) + "\" says neither" + AtLine(line);
    if (options_.money_out.empty())
      text += "; name the values that mean money out with --sign-column NAME=VALUES";
    throw StatementError(text);
  }

  // The decimal mark, the order of the dates' numbers, and the column that says money out or
  // in, now that every line has been seen.
  void Decide() {
    decimal_comma_ = options_.decimal_comma_given ? options_.decimal_comma : comma_ && !point_;
    std::vector<DateText> dates;
    dates.reserve(rows_.size());
    for (const Row& r : rows_) dates.push_back(r.date);
    const DateOrder fallback = decimal_comma_ ? DateOrder::kDayMonthYear : DateOrder::kMonthDayYear;
    if (options_.date_order != DateOrder::kUnknown) {
      order_ = options_.date_order;
    } else {
      order_ = DetectDateOrder(dates, fallback);
      // The fallback taken because every date fits both orders is a guess.
      order_guessed_ =
          order_ == fallback && DetectDateOrder(dates, DateOrder::kUnknown) == DateOrder::kUnknown;
    }
    DecideSignColumn();
    CheckAmountSigns();
    RefuseUnsignedBesideOtherWords();
  }

  // The column that says money out or in, of those that may, where none is given or sure.
  void DecideSignColumn() {
    if (layout_.sign >= 0) return;
    std::vector<int> signs;
    for (size_t i = 0; i < layout_.maybe_signs.size(); ++i) {
      const SignValues& v = maybe_values_[i];
      if (v.known > 0 && v.unknown.empty()) signs.push_back(layout_.maybe_signs[i]);
    }
    if (signs.size() > 1)
      throw StatementError("both " + layout_.NameOf(signs[0]) + " and " + layout_.NameOf(signs[1]) +
                           " say debit or credit: choose one with --sign-column");
    if (signs.size() == 1) layout_.sign = signs[0];
  }

  // Amounts without a sign, and a column that may say their direction but is not
  // understood: which entries are money out is not known. Unless charges are said to be
  // positive: a card's statement of charges only is as usual as a bank's of deposits only is
  // not.
  void RefuseUnsignedBesideOtherWords() const {
    if (layout_.sign >= 0 || signed_amounts_ || layout_.amount < 0 || charges_positive_) return;
    for (size_t i = 0; i < layout_.maybe_signs.size(); ++i) {
      const SignValues& v = maybe_values_[i];
      const int col = layout_.maybe_signs[i];
      if (v.unknown.empty() || Trimmed(layout_.names[static_cast<size_t>(col)]).empty()) continue;
      std::string values;
      for (const std::string& u : v.unknown) values += (values.empty() ? "\"" : ", \"") + u + "\"";
      const std::string& name = layout_.names[static_cast<size_t>(col)];
      // An example only where none of its values is understood; else all must be named.
      const std::string example = v.known == 0 ? name + "=" + v.unknown.front() : name + "=VALUES";
      throw StatementError(
          "no amount has a sign, and the column " + layout_.NameOf(col) +
          " may say which are money out, but it holds values that are not debit or credit (" +
          values + "); name all the values that mean money out with --sign-column \"" + example +
          "\", or give the columns with --columns");
    }
  }

  // Which way the signed amounts go: given, or the bank's way; a card issuer's export that
  // writes charges above 0 is refused without the option, as either reading may be wrong.
  void CheckAmountSigns() const {
    if (charges_positive_ && layout_.amount < 0)
      throw StatementError(
          "--amounts charges-positive: the statement has separate debit and credit columns, "
          "whose amounts have no sign to read");
    if (charges_positive_ && layout_.sign >= 0)
      throw StatementError("--amounts charges-positive: the column " +
                           layout_.NameOf(layout_.sign) +
                           " says whether an amount is money out or in, not its sign");
    if (options_.amount_signs != AmountSigns::kNotGiven || layout_.sign >= 0) return;
    const std::string columns = ChargesPositiveColumns(layout_);
    if (columns.empty()) return;
    throw StatementError(
        "a card issuer's export (its " + columns +
        "): issuers that export these write a charge as a positive amount and a payment or "
        "refund as a negative one, the other way round from a bank account; say which way this "
        "statement's amounts go with --amounts charges-positive (a positive amount is a charge, "
        "money out) or --amounts charges-negative (a positive amount is money in, as a bank "
        "writes it)");
  }

  int64_t AmountOf(const std::vector<std::string>& row, int col, size_t line) const {
    const std::string_view text = CellOf(row, col);
    if (Trimmed(text).empty()) return 0;
    const std::optional<int64_t> cents = ParseCents(text, decimal_comma_);
    if (!cents)
      throw StatementError("an amount that cannot be read: \"" + std::string(text) + "\"" +
                           AtLine(line));
    return *cents;
  }

  // The second reading: the entries.
  Statement Entries() {
    Statement out;
    out.date_order_guessed = order_guessed_;
    std::vector<std::optional<int64_t>> balances;
    bool balances_readable = layout_.balance >= 0;
    StatementLines lines(bytes_);
    size_t next = 0;
    for (StatementLine line; next < rows_.size() && lines.Next(line);) {
      if (line.number != rows_[next].line) continue;
      const std::vector<std::string> row = SplitOrRefuse(line, delimiter_);
      const std::optional<Ymd> ymd = ResolveDate(rows_[next].date, order_);
      ++next;
      if (!ymd)
        throw StatementError("a date that cannot be read: \"" +
                             std::string(CellOf(row, layout_.date)) + "\"" + AtLine(line.number));
      StatementEntry e;
      e.line = line.number;
      e.year = ymd->year;
      e.month = ymd->month;
      e.day = ymd->day;
      if (layout_.amount >= 0) {
        e.cents = AmountOf(row, layout_.amount, line.number);
        if (layout_.sign >= 0) {
          e.cents = Directed(e.cents, row, line.number);
        } else if (charges_positive_) {
          e.cents = -e.cents;
        }
      } else {
        // Money out in the debit column, whatever its sign; money in in the credit column.
        const int64_t debit = AmountOf(row, layout_.debit, line.number);
        const int64_t credit = AmountOf(row, layout_.credit, line.number);
        e.cents = (credit < 0 ? -credit : credit) - (debit < 0 ? -debit : debit);
      }
      e.payee = CleanText(CellOf(row, layout_.payee));
      e.memo = CleanText(CellOf(row, layout_.memo));
      e.check_number = CleanText(CellOf(row, layout_.check));
      e.id = CleanText(CellOf(row, layout_.id));
      if (e.payee.size() > kMaxTextBytes) e.payee.resize(kMaxTextBytes);
      if (e.memo.size() > kMaxTextBytes) e.memo.resize(kMaxTextBytes);
      if (e.check_number.size() > kMaxIdBytes) e.check_number.resize(kMaxIdBytes);
      if (e.id.size() > kMaxIdBytes) e.id.resize(kMaxIdBytes);
      if (balances_readable) {
        const std::string_view text = Trimmed(CellOf(row, layout_.balance));
        std::optional<int64_t> balance;
        if (!text.empty()) {
          balance = ParseCents(text, decimal_comma_);
          // What is owed, in the amounts' way: a charge raises it.
          if (balance && charges_positive_) balance = -*balance;
          if (!balance) {
            out.notes.push_back("the balance \"" + std::string(text) + "\" cannot be read" +
                                AtLine(line.number) + ": the bank's balance is not shown");
            balances_readable = false;
          }
        }
        balances.push_back(balance);
      }
      out.push_back(std::move(e));
    }
    out.skipped = std::move(skipped_);
    if (balances_readable) out.closing_balance = ClosingBalance(out, balances);
    if (layout_.sign < 0 && !signed_amounts_ && layout_.amount >= 0 && out.size() > 1 &&
        !charges_positive_)
      out.notes.push_back(
          "every amount is money in: where the bank writes money out without a minus, name "
          "the column that tells them apart with --sign-column");
    return out;
  }

  // The amount in the direction the sign column gives; a minus that says otherwise is
  // refused.
  int64_t Directed(int64_t cents, const std::vector<std::string>& row, size_t line) const {
    const bool out = *MoneyOut(CellOf(row, layout_.sign), options_.money_out);
    if (cents < 0 && !out)
      throw StatementError("the amount \"" + std::string(CellOf(row, layout_.amount)) +
                           "\" has a minus, but " + layout_.NameOf(layout_.sign) + " says \"" +
                           std::string(Trimmed(CellOf(row, layout_.sign))) + "\", money in" +
                           AtLine(line));
    const int64_t size = cents < 0 ? -cents : cents;
    return out ? -size : size;
  }

  // The balance after the last entry: where each line's balance follows from the one before
  // and its amount, the statement's order is known (oldest or newest first); else by the
  // dates, and nothing where they do not tell.
  static std::optional<StatementBalance> ClosingBalance(
      const Statement& s, const std::vector<std::optional<int64_t>>& balances) {
    bool forward = true, backward = true;
    std::optional<size_t> first, last;
    for (size_t i = 0; i < s.size(); ++i) {
      if (!balances[i]) continue;
      if (last) {
        forward = forward && *balances[i] == *balances[*last] + s[i].cents;
        backward = backward && *balances[*last] == *balances[i] + s[*last].cents;
      }
      if (!first) first = i;
      last = i;
    }
    if (!first) return std::nullopt;
    const auto date_of = [&](size_t i) { return std::tuple(s[i].year, s[i].month, s[i].day); };
    size_t at;
    if (forward && !backward) {
      at = *last;
    } else if (backward && !forward) {
      at = *first;
    } else if (first == last) {
      at = *first;
    } else if (date_of(*first) < date_of(*last)) {
      at = *last;
    } else if (date_of(*last) < date_of(*first)) {
      at = *first;
    } else {
      return std::nullopt;
    }
    return StatementBalance{*balances[at], s[at].year, s[at].month, s[at].day};
  }

  struct Row {
    size_t line;
    DateText date;
  };

  std::string_view bytes_;
  const CsvOptions& options_;
  const bool charges_positive_;
  char delimiter_ = ',';
  CsvLayout layout_;
  size_t header_line_ = 0;
  std::vector<Row> rows_;
  std::vector<LeftOut> skipped_;
  std::optional<LeftOut> title_;  // the first line before the entries, without a header
  std::vector<SignValues> maybe_values_;
  bool comma_ = false, point_ = false, signed_amounts_ = false;
  bool decimal_comma_ = false, order_guessed_ = false;
  DateOrder order_ = DateOrder::kMonthDayYear;
};

}  // namespace

std::vector<CsvColumn> CsvColumnsNamed(std::string_view list) {
  static const std::map<std::string, CsvColumn> kNames = {
      {"date", CsvColumn::kDate},   {"payee", CsvColumn::kPayee},
      {"memo", CsvColumn::kMemo},   {"amount", CsvColumn::kAmount},
      {"debit", CsvColumn::kDebit}, {"credit", CsvColumn::kCredit},
      {"check", CsvColumn::kCheck}, {"id", CsvColumn::kId},
      {"sign", CsvColumn::kSign},   {"balance", CsvColumn::kBalance},
      {"-", CsvColumn::kSkip},      {"skip", CsvColumn::kSkip},
      {"", CsvColumn::kSkip}};
  std::vector<CsvColumn> columns;
  std::array<bool, 11> taken{};
  size_t at = 0;
  for (;;) {
    const size_t comma = list.find(',', at);
    const std::string name = ToLower(Trimmed(list.substr(at, comma - at)));
    const auto it = kNames.find(name);
    if (it == kNames.end())
      throw StatementError("--columns: unknown column \"" + name +
                           "\" (date, payee, memo, amount, debit, credit, check, id, sign, "
                           "balance, -)");
    CsvColumn column = it->second;
    bool& seen = taken[static_cast<size_t>(column)];
    if (column != CsvColumn::kSkip && seen) column = CsvColumn::kSkip;  // the first counts
    seen = true;
    columns.push_back(column);
    if (columns.size() > kMaxCsvColumns) throw StatementError("--columns: too many columns");
    if (comma == std::string_view::npos) break;
    at = comma + 1;
  }
  const auto has = [&](CsvColumn c) { return taken[static_cast<size_t>(c)]; };
  if (!has(CsvColumn::kDate) || !has(CsvColumn::kPayee) ||
      !(has(CsvColumn::kAmount) || (has(CsvColumn::kDebit) && has(CsvColumn::kCredit))))
    throw StatementError("--columns must name date, payee and amount (or debit and credit)");
  return columns;
}

void SignColumnNamed(std::string_view text, CsvOptions& options) {
  const size_t equals = text.find('=');
  const std::string_view name = Trimmed(text.substr(0, equals));
  if (name.empty()) throw StatementError("--sign-column: NAME or NAME=VALUE,VALUE");
  options.sign_column = std::string(name);
  options.money_out.clear();
  if (equals == std::string_view::npos) return;
  std::string_view values = text.substr(equals + 1);
  for (;;) {
    const size_t comma = values.find(',');
    const std::string_view value = Trimmed(values.substr(0, comma));
    if (value.empty())
      throw StatementError("--sign-column: an empty value among those that mean money out");
    options.money_out.emplace_back(value);
    if (comma == std::string_view::npos) break;
    values.remove_prefix(comma + 1);
  }
}

std::optional<AmountSigns> AmountSignsNamed(std::string_view name) {
  const std::string n = ToLower(Trimmed(name));
  if (n == "charges-positive") return AmountSigns::kChargesPositive;
  if (n == "charges-negative") return AmountSigns::kChargesNegative;
  return std::nullopt;
}

Statement ReadCsv(std::string_view bytes, const CsvOptions& options) {
  return CsvReader(bytes, options).Read();
}

}  // namespace pk::import
