/*
 * Turns the bytes of a CSV bank export into statement entries with signed cents. ReadCsv cuts the
 * text into lines, splits them with one delimiter and settles which column holds what. It then
 * goes over the entries twice: once to gather the dates and decimal marks of the whole file, once
 * to decode them by the order and mark so found. The line list and the row list share their
 * indexes, so an error can name its line. CsvColumnsNamed makes the same kind of column list from
 * typed names. Input that cannot be read raises StatementError, so no partial statement is
 * returned.
 */
#include "import/csv_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>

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

// The view points into the bytes given to ReadCsv and must not outlive them. The number counts
// from 1 and takes in blank lines, although those are not kept.
struct Line {
  size_t number;
  std::string_view text;
};

// The fields of one line; nothing when a quote does not close on it.
std::optional<std::vector<std::string>> Split(std::string_view line, char delimiter,
                                              size_t max_fields) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false, was_quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      // Two quotes inside a quoted field stand for one, so "a ""b"" c" is read as a "b" c. The
      // second is skipped here, or it would close the field.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"' && Trimmed(field).empty()) {
      // A quote opens a quoted field only when nothing but blanks stands before it, and those
      // blanks are dropped. Later in a field, as in 5" pipe, it is an ordinary character.
      field.clear();
      quoted = was_quoted = true;
    } else if (c == delimiter) {
      // A quoted field keeps its blanks; an unquoted one is trimmed. Delimiters reach this branch
      // only outside quotes.
      fields.push_back(was_quoted ? field : std::string(Trimmed(field)));
      field.clear();
      was_quoted = false;
      // One field more than allowed is enough for the caller to see the excess, so the rest of the
      // line is not split.
      if (fields.size() > max_fields) return fields;
    } else {
      field += c;
    }
  }
  if (quoted) return std::nullopt;
  fields.push_back(was_quoted ? field : std::string(Trimmed(field)));
  return fields;
}

// The delimiter whose field count (two or more) repeats on most of the first lines.
char DetectDelimiter(const std::vector<Line>& lines) {
  char best = ',';
  size_t best_score = 0;
  for (char candidate : {',', ';', '\t', '|'}) {
    std::map<size_t, size_t> counts;
    for (size_t i = 0; i < lines.size() && i < 30; ++i) {
      const auto fields = Split(lines[i].text, candidate, kMaxCsvColumns);
      // Lines that do not split, or give a single field, have no vote, since one field only shows
      // that the candidate is absent.
      if (fields && fields->size() >= 2) ++counts[fields->size()];
    }
    for (const auto& [count, lines_with_it] : counts) {
      // A tie keeps the earlier candidate, so the order of the list matters. For the header
      // Date;Payee;Amount over ten rows like 01.02.2024;Shop;-1,50 the comma gives two fields on
      // ten lines, but the semicolon gives three on eleven and wins.
      if (lines_with_it > best_score) {
        best_score = lines_with_it;
        best = candidate;
      }
    }
  }
  return best;
}

// A header cell's meaning and how sure the word makes it (0 surest): the debit and credit
// words are tried before "amount", which they often carry ("Debit Amount"), and "date" before
// "value" ("Value Date").
struct HeaderMeaning {
  CsvColumn column = CsvColumn::kSkip;
  size_t rank = 0;
};

HeaderMeaning ColumnOfHeader(std::string_view cell) {
  const std::string h = Lower(Trimmed(cell));
  const auto rank_of = [&](const std::vector<std::string_view>& words) -> std::optional<size_t> {
    size_t rank = 0;
    for (std::string_view w : words) {
      // Words match anywhere in the cell, and the rank is the word's place in its list, so a list
      // must run from the surest word to the vaguest.
      if (h.find(w) != std::string::npos) return rank;
      ++rank;
    }
    return std::nullopt;
  };
  // These words rule a column out before the others are looked for; without this, "Balance Date"
  // would pass for the date and "Currency Amount" for the amount.
  if (h.empty() || rank_of({"balance", "saldo", "category", "currency", "type", "status"}))
    return {};
  // The first list with a match decides, so the order of the lists is part of the rule. "Debit
  // Amount" ends at kDebit with rank 0 and never reaches kAmount.
  const std::pair<CsvColumn, std::vector<std::string_view>> kWords[] = {
      {CsvColumn::kDebit, {"debit", "withdrawal", "money out", "paid out", "outflow", "spent"}},
      {CsvColumn::kCredit, {"credit", "deposit", "money in", "paid in", "inflow", "received"}},
      {CsvColumn::kDate, {"date", "posted", "datum", "booking", "buchung", "valuta"}},
      {CsvColumn::kAmount, {"amount", "betrag", "montant", "value", "sum"}},
      {CsvColumn::kPayee,
       {"payee", "description", "name", "merchant", "beneficiary", "counterparty", "recipient",
        "empf\xC3\xA4nger", "auftraggeber", "libell", "details"}},
      {CsvColumn::kMemo, {"memo", "note", "narrative", "purpose", "remark", "zweck"}},
      {CsvColumn::kCheck, {"check", "cheque", "num"}},
      {CsvColumn::kId, {"transaction id", "fitid", "reference", "ref"}},
  };
  for (const auto& [column, words] : kWords)
    if (const auto rank = rank_of(words)) return {column, *rank};
  // "id" counts only as the whole cell, because as a part it would also match words such as
  // "paid".
  if (h == "id") return {CsvColumn::kId, 0};
  return {};
}

// Each meaning at one column only: the one whose word is surest, the first of equals.
std::vector<CsvColumn> BestOfEach(const std::vector<HeaderMeaning>& meanings) {
  std::vector<CsvColumn> columns(meanings.size(), CsvColumn::kSkip);
  std::map<CsvColumn, size_t> chosen;
  for (size_t i = 0; i < meanings.size(); ++i) {
    if (meanings[i].column == CsvColumn::kSkip) continue;
    const auto it = chosen.find(meanings[i].column);
    // A later column takes over only with a strictly lower rank. With "Name" (rank 2) before
    // "Description" (rank 1) the payee moves to "Description"; of two equal cells the first stays.
    if (it != chosen.end() && meanings[it->second].rank <= meanings[i].rank) continue;
    chosen[meanings[i].column] = i;
  }
  for (const auto& [column, index] : chosen) columns[index] = column;
  return columns;
}

// Each meaning at its first column only (for --columns).
std::vector<CsvColumn> FirstOfEach(std::vector<CsvColumn> columns) {
  // One flag for each CsvColumn value, indexed by the value itself; a new value in the enum needs
  // a larger array.
  std::array<bool, 9> taken{};
  for (CsvColumn& c : columns) {
    if (c == CsvColumn::kSkip) continue;
    bool& seen = taken[static_cast<size_t>(c)];
    if (seen) c = CsvColumn::kSkip;
    seen = true;
  }
  return columns;
}

bool Usable(const std::vector<CsvColumn>& columns) {
  const auto has = [&](CsvColumn c) {
    return std::find(columns.begin(), columns.end(), c) != columns.end();
  };
  return has(CsvColumn::kDate) && has(CsvColumn::kPayee) &&
         (has(CsvColumn::kAmount) || (has(CsvColumn::kDebit) && has(CsvColumn::kCredit)));
}

// The -1 for a missing meaning is relied on by ReadCsv: its cell lookup turns it into an empty
// text, and it drops out of the maximum that gives the needed columns.
int ColumnIndex(const std::vector<CsvColumn>& columns, CsvColumn c) {
  const auto it = std::find(columns.begin(), columns.end(), c);
  return it == columns.end() ? -1 : static_cast<int>(it - columns.begin());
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

}  // namespace

std::vector<CsvColumn> CsvColumnsNamed(std::string_view list) {
  static const std::map<std::string, CsvColumn> kNames = {
      {"date", CsvColumn::kDate},     {"payee", CsvColumn::kPayee}, {"memo", CsvColumn::kMemo},
      {"amount", CsvColumn::kAmount}, {"debit", CsvColumn::kDebit}, {"credit", CsvColumn::kCredit},
      {"check", CsvColumn::kCheck},   {"id", CsvColumn::kId},       {"-", CsvColumn::kSkip},
      {"skip", CsvColumn::kSkip},     {"", CsvColumn::kSkip}};
  std::vector<CsvColumn> columns;
  size_t at = 0;
  for (;;) {
    const size_t comma = list.find(',', at);
    // For the last name comma is npos, and substr clamps the huge length to the end of the list. A
    // trailing comma leaves an empty name, which kNames maps to a skipped column.
    const std::string name = Lower(Trimmed(list.substr(at, comma - at)));
    const auto it = kNames.find(name);
    if (it == kNames.end())
      throw StatementError("--columns: unknown column \"" + name +
                           "\" (date, payee, memo, amount, debit, credit, check, id, -)");
    columns.push_back(it->second);
    if (columns.size() > kMaxCsvColumns) throw StatementError("--columns: too many columns");
    if (comma == std::string_view::npos) break;
    at = comma + 1;
  }
  // A name given twice is not an error: the later column is skipped. This has to come before the
  // check, which then sees the list as ReadCsv will use it.
  columns = FirstOfEach(columns);
  if (!Usable(columns))
    throw StatementError("--columns must name date, payee and amount (or debit and credit)");
  return columns;
}

Statement ReadCsv(std::string_view bytes, const CsvOptions& options) {
  // A UTF-8 byte order mark would otherwise stick to the first header cell or to the first date.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::vector<Line> lines;
  size_t number = 0;
  for (size_t at = 0; at < bytes.size();) {
    size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view text = bytes.substr(at, end - at);
    at = end + 1;
    // Counted before blank lines are dropped, so that messages give the line number an editor
    // shows.
    ++number;
    if (text.size() > kMaxLineBytes)
      throw StatementError("a line longer than " + std::to_string(kMaxLineBytes) + " bytes" +
                           At(number));
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (!Trimmed(text).empty()) lines.push_back({number, text});
  }
  if (lines.empty()) throw StatementError("the CSV file is empty");
  const char delimiter = options.delimiter ? options.delimiter : DetectDelimiter(lines);

  std::vector<std::vector<std::string>> rows;
  for (const Line& line : lines) {
    // The lines above the header are split as well, so an open quote or too many columns there
    // also refuses the file.
    auto fields = Split(line.text, delimiter, kMaxCsvColumns);
    if (!fields)
      throw StatementError(
          "a quoted field runs over the end of the line (fields over several "
          "lines are not read)" +
          At(line.number));
    if (fields->size() > kMaxCsvColumns)
      throw StatementError("more than " + std::to_string(kMaxCsvColumns) + " columns" +
                           At(line.number));
    rows.push_back(std::move(*fields));
  }

  // The header: the first line whose cells name the columns needed. With --columns, a first
  // line whose date cell is not a date is taken for a header as well.
  std::vector<CsvColumn> columns = options.columns;
  size_t first_entry = 0;
  if (columns.empty()) {
    // The search ends after 30 non-blank lines. Cells with no known word become kSkip, so an
    // account line above the header fails Usable and is passed over.
    for (; first_entry < rows.size() && first_entry < 30; ++first_entry) {
      std::vector<HeaderMeaning> meanings;
      for (const std::string& cell : rows[first_entry]) meanings.push_back(ColumnOfHeader(cell));
      const std::vector<CsvColumn> named = BestOfEach(meanings);
      if (Usable(named)) {
        columns = named;
        break;
      }
    }
    if (columns.empty())
      throw StatementError(
          "no header line names a date, a payee and an amount column; give "
          "the columns with --columns (for example --columns date,payee,amount)");
    // Steps from the header to the first entry. A header on the last line leaves no entries, and
    // the result is an empty statement.
    ++first_entry;
  } else {
    const int date = ColumnIndex(columns, CsvColumn::kDate);
    const auto& first = rows.front();
    // A first line too short to hold the date cell counts as a header too. Only this one line can
    // be passed over when the columns are given.
    if (static_cast<size_t>(date) >= first.size() || !SplitDate(first[static_cast<size_t>(date)]))
      first_entry = 1;
  }
  const int date_col = ColumnIndex(columns, CsvColumn::kDate);
  const int payee_col = ColumnIndex(columns, CsvColumn::kPayee);
  const int memo_col = ColumnIndex(columns, CsvColumn::kMemo);
  const int amount_col = ColumnIndex(columns, CsvColumn::kAmount);
  const int debit_col = ColumnIndex(columns, CsvColumn::kDebit);
  const int credit_col = ColumnIndex(columns, CsvColumn::kCredit);
  const int check_col = ColumnIndex(columns, CsvColumn::kCheck);
  const int id_col = ColumnIndex(columns, CsvColumn::kId);
  // Memo, check and id do not count, so a line may end before them. With date 0, amount 1, payee 2
  // and memo 3, three fields are enough and the memo is read as empty.
  const size_t needed =
      static_cast<size_t>(std::max({date_col, payee_col, amount_col, debit_col, credit_col}) + 1);
  const auto cell = [](const std::vector<std::string>& row, int col) -> std::string_view {
    return col >= 0 && static_cast<size_t>(col) < row.size() ? std::string_view(row[col])
                                                             : std::string_view();
  };

  // Holds one date for each entry, so the entry in row r has its date at r - first_entry.
  std::vector<DateText> dates;
  bool comma = false, point = false;
  for (size_t r = first_entry; r < rows.size(); ++r) {
    const auto& row = rows[r];
    const size_t line = lines[r].number;
    if (row.size() < needed)
      throw StatementError("a line with " + std::to_string(row.size()) + " columns, where " +
                           std::to_string(needed) + " are needed" + At(line));
    const std::optional<DateText> d = SplitDate(cell(row, date_col));
    if (!d)
      throw StatementError("a date that cannot be read: \"" + std::string(cell(row, date_col)) +
                           "\"" + At(line));
    dates.push_back(*d);
    for (int col : {amount_col, debit_col, credit_col}) {
      // One amount may not show its decimal mark, so the whole file votes, debit and credit
      // columns included.
      comma = comma || EndsInMarkAndDigits(cell(row, col), ',');
      point = point || EndsInMarkAndDigits(cell(row, col), '.');
    }
  }
  if (rows.size() - first_entry > kMaxEntries)
    throw StatementError("more than " + std::to_string(kMaxEntries) + " entries");
  // The comma is taken only when no amount points the other way: "1,50" and "20,00" give a decimal
  // comma, but a single "3.99" among them gives the point. The result also picks the order handed
  // to DetectDateOrder, day first with a comma and month first without.
  const bool decimal_comma = options.decimal_comma_given ? options.decimal_comma : comma && !point;
  const DateOrder order = options.date_order != DateOrder::kUnknown
                              ? options.date_order
                              : DetectDateOrder(dates, decimal_comma ? DateOrder::kDayMonthYear
                                                                     : DateOrder::kMonthDayYear);

  Statement out;
  for (size_t r = first_entry; r < rows.size(); ++r) {
    const auto& row = rows[r];
    const size_t line = lines[r].number;
    // A date that SplitDate could take apart can still fail here, once its numbers are put in the
    // chosen order.
    const std::optional<Ymd> ymd = ResolveDate(dates[r - first_entry], order);
    if (!ymd)
      throw StatementError("a date that cannot be read: \"" + std::string(cell(row, date_col)) +
                           "\"" + At(line));
    const auto amount_of = [&](int col) -> int64_t {
      const std::string_view text = cell(row, col);
      // A blank cell is zero, not an error, because a line with a debit often leaves its credit
      // empty.
      if (Trimmed(text).empty()) return 0;
      const std::optional<int64_t> cents = ParseCents(text, decimal_comma);
      if (!cents)
        throw StatementError("an amount that cannot be read: \"" + std::string(text) + "\"" +
                             At(line));
      return *cents;
    };
    StatementEntry e;
    e.line = line;
    e.year = ymd->year;
    e.month = ymd->month;
    e.day = ymd->day;
    // With an amount column its sign is taken as it stands, and debit and credit columns beside it
    // do not enter the sum.
    if (amount_col >= 0) {
      e.cents = amount_of(amount_col);
    } else {
      // Money out in the debit column, whatever its sign; money in in the credit column.
      const int64_t debit = amount_of(debit_col), credit = amount_of(credit_col);
      // Debit "12.50" with an empty credit gives 0 - 1250 = -1250, and debit "-12.50" gives the
      // same.
      e.cents = (credit < 0 ? -credit : credit) - (debit < 0 ? -debit : debit);
    }
    e.payee = CleanText(cell(row, payee_col));
    e.memo = CleanText(cell(row, memo_col));
    e.check_number = CleanText(cell(row, check_col));
    e.id = CleanText(cell(row, id_col));
    // Texts over the limits are cut by bytes after cleaning and do not refuse the entry.
    if (e.payee.size() > kMaxTextBytes) e.payee.resize(kMaxTextBytes);
    if (e.memo.size() > kMaxTextBytes) e.memo.resize(kMaxTextBytes);
    if (e.check_number.size() > kMaxIdBytes) e.check_number.resize(kMaxIdBytes);
    if (e.id.size() > kMaxIdBytes) e.id.resize(kMaxIdBytes);
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace pk::import
