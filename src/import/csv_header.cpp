#include "import/csv_header.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "import/statement.h"
#include "import/statement_text.h"

namespace pk::import {

namespace {

// A letter of code page 437 as a plain lower-case letter (or two), for looking names up.
std::string_view Folded(unsigned char c) {
  static const std::array<std::string_view, 0x80> kHigh = [] {
    std::array<std::string_view, 0x80> t{};
    const auto set = [&](std::initializer_list<int> bytes, std::string_view to) {
      for (int b : bytes) t[static_cast<size_t>(b - 0x80)] = to;
    };
    set({0x80, 0x87}, "c");
    set({0x81, 0x96, 0x97, 0x9A, 0xA3}, "u");
    set({0x82, 0x88, 0x89, 0x8A, 0x90}, "e");
    set({0x83, 0x84, 0x85, 0x86, 0x8E, 0x8F, 0xA0}, "a");
    set({0x8B, 0x8C, 0x8D, 0xA1}, "i");
    set({0x93, 0x94, 0x95, 0x99, 0xA2}, "o");
    set({0x98}, "y");
    set({0xA4, 0xA5}, "n");
    set({0xE1}, "ss");
    return t;
  }();
  static const std::array<char, 256> kLow = [] {
    std::array<char, 256> t{};
    for (int c = 0; c < 128; ++c) t[static_cast<size_t>(c)] = static_cast<char>(c);
    for (int c = 'A'; c <= 'Z'; ++c) t[static_cast<size_t>(c)] = static_cast<char>(c - 'A' + 'a');
    return t;
  }();
  if (c >= 0x80) return kHigh[c - 0x80];
  return std::string_view(&kLow[c], 1);
}

bool OneOf(std::string_view key, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), key) != names.end();
}

// The rank (0 surest) of the first list holding the key exactly; nothing when none does.
std::optional<size_t> ExactRank(
    std::string_view key, std::initializer_list<std::initializer_list<std::string_view>> ranks) {
  size_t rank = 0;
  for (const auto& names : ranks) {
    if (OneOf(key, names)) return rank;
    ++rank;
  }
  return std::nullopt;
}

// The rank of the first word the key contains.
std::optional<size_t> ContainsRank(std::string_view key,
                                   std::initializer_list<std::string_view> words) {
  size_t rank = 0;
  for (std::string_view w : words) {
    if (key.find(w) != std::string_view::npos) return rank;
    ++rank;
  }
  return std::nullopt;
}

// The entries' date: the transaction date first, then the booking date, a plain date, and a
// value date only where there is no other. A statement's own dates (its start, its end) are
// never the entries' dates.
std::optional<size_t> DateRank(std::string_view key) {
  return ExactRank(
      key,
      {{"transaction date", "transactiondate", "trans date", "txn date", "transactiedatum",
        "date operation", "date of transaction", "fecha operacion", "data operazione",
        "belegdatum"},
       {"buchungstag", "buchungsdatum", "booking date", "posting date", "posted date", "post date",
        "date posted", "boekdatum", "boekingsdatum", "date comptable", "fecha contable", "buchung"},
       {"date", "datum", "fecha", "data"},
       {"wertstellung", "wertstellungsdatum", "valuta", "valutadatum", "value date", "rentedatum",
        "date valeur", "date de valeur", "fecha valor", "data valuta", "valeur"}});
}

// The amount by its exact name; PayPal-like exports give gross and net, and the net is what
// the balance moves by.
std::optional<size_t> AmountRank(std::string_view key) {
  return ExactRank(key, {{"amount", "betrag", "bedrag", "montant", "importe", "importo", "umsatz",
                          "transaction amount", "valor"},
                         {"net", "net amount"},
                         {"gross", "gross amount"}});
}

bool IsDebitName(std::string_view key) {
  return OneOf(key, {"debit", "debits", "debit amount", "amount debit", "withdrawal", "withdrawals",
                     "withdrawal amount", "money out", "paid out", "outflow", "soll", "debet",
                     "cargo", "cargos", "uscite", "ausgang", "ausgaben", "belastung"});
}

bool IsCreditName(std::string_view key) {
  return OneOf(key, {"credit", "credits", "credit amount", "amount credit", "deposit", "deposits",
                     "deposit amount", "money in", "paid in", "inflow", "haben", "abono", "abonos",
                     "entrate", "eingang", "einnahmen", "gutschrift"});
}

bool IsIdName(std::string_view key) {
  return OneOf(key, {"transaction id", "transactionid", "trans id", "txn id", "fitid", "id",
                     "unique id", "transaktions id", "transaktionsid"});
}

// Names that say the column tells money out from money in: its values must be understood.
bool IsSignName(std::string_view key) {
  return OneOf(key, {"af bij",
                     "af/bij",
                     "bij/af",
                     "credit/debet",
                     "debet/credit",
                     "debit/credit",
                     "credit/debit",
                     "soll/haben",
                     "haben/soll",
                     "s/h",
                     "h/s",
                     "dr/cr",
                     "cr/dr",
                     "d/c",
                     "c/d",
                     "+/-",
                     "debit or credit",
                     "credit or debit",
                     "dr cr",
                     "cr dr",
                     "cd",
                     "dc"});
}

// Names of columns that may say it, or something else (a kind of payment).
bool MaySign(std::string_view key) {
  return OneOf(key, {"", "type", "transaction type", "trans type", "details", "indicator", "sign",
                     "direction", "kind", "balance impact"});
}

std::optional<size_t> BalanceRank(std::string_view key) {
  if (OneOf(key, {"balance", "running balance", "saldo", "kontostand", "solde", "saldo na mutatie",
                  "saldo nach buchung"}))
    return 0;
  if (ContainsRank(key, {"balance", "saldo", "kontostand", "solde"})) return 1;
  return std::nullopt;
}

// Columns that hold neither a payee nor a memo, though their names contain such words.
bool NeitherPayeeNorMemo(std::string_view key) {
  return ContainsRank(key, {"account", "konto", "iban", "bic", "blz", "rekening", "currency",
                            "wahrung", "waehrung", "category", "kategorie", "status", "type",
                            "mutatiesoort", "email", "address", "adresse", "time"})
      .has_value();
}

std::optional<size_t> PayeeRank(std::string_view key) {
  return ContainsRank(key, {"payee",
                            "beguenstigter",
                            "begunstigter",
                            "zahlungspflichtiger",
                            "zahlungsempfanger",
                            "zahlungsempfaenger",
                            "zahlungsbeteiligter",
                            "empfanger",
                            "empfaenger",
                            "auftraggeber",
                            "beneficiary",
                            "counterparty",
                            "tegenpartij",
                            "merchant",
                            "recipient",
                            "naam",
                            "name",
                            "libelle",
                            "concepto",
                            "description",
                            "beschreibung",
                            "buchungstext",
                            "text",
                            "details"});
}

std::optional<size_t> MemoRank(std::string_view key) {
  return ContainsRank(key, {"memo", "verwendungszweck", "purpose", "zweck", "omschrijving",
                            "mededelingen", "remarque", "remark", "narrative", "notes", "note",
                            "message", "mitteilung", "reference", "referenz"});
}

bool IsCheckName(std::string_view key) {
  return key == "num" || ContainsRank(key, {"check", "cheque"}).has_value();
}

// The best-ranked column of those given (first of equals), and the others of its rank.
struct Best {
  int column = -1;
  size_t rank = 0;
  std::vector<int> equals;
  void Offer(int c, size_t r) {
    if (column < 0 || r < rank) {
      column = c;
      rank = r;
      equals.clear();
    } else if (r == rank) {
      equals.push_back(c);
    }
  }
};

std::string Lowered(std::string_view text) {
  std::string out(Trimmed(text));
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

int ColumnNamed(const std::vector<std::string>& cells, std::string_view name, const char* option) {
  const std::string wanted = Lowered(name);
  for (size_t i = 0; i < cells.size(); ++i)
    if (Lowered(cells[i]) == wanted || HeaderKey(cells[i]) == HeaderKey(name))
      return static_cast<int>(i);
  std::string list;
  for (const std::string& c : cells)
    if (!Trimmed(c).empty()) list += (list.empty() ? "\"" : ", \"") + c + "\"";
  throw StatementError(std::string(option) + ": the header line has no column \"" +
                       std::string(name) + "\" (its columns: " + list + ")");
}

}  // namespace

std::string HeaderKey(std::string_view cell) {
  const std::string text = CleanText(cell);
  if (Trimmed(text) == "+/-") return "+/-";
  std::string out;
  int depth = 0;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '(' || c == '[') {
      ++depth;
    } else if (c == ')' || c == ']') {
      if (depth > 0) --depth;
    } else if (depth > 0) {
      continue;
    } else if (c == '_' || c == '-' || c == '.' || c == ':' || c == '#' || c == '*' || c == '"' ||
               c == '\'' || c == ' ') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else if (c == '/') {
      if (!out.empty() && out.back() == ' ') out.pop_back();
      out += '/';
    } else {
      if (out.size() >= 2 && out.back() == ' ' && out[out.size() - 2] == '/') out.pop_back();
      out += Folded(c);
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  // A currency at the end ("Betrag EUR", "Umsatz in EUR", "Amount $") says nothing more.
  for (std::string_view currency : {" eur", " usd", " gbp", " chf", " cad", " $", " \x9c"}) {
    if (out.size() > currency.size() && out.ends_with(currency)) {
      out.resize(out.size() - currency.size());
      if (out.ends_with(" in")) out.resize(out.size() - 3);
      break;
    }
  }
  return out;
}

std::string CsvLayout::NameOf(int column) const {
  if (column >= 0 && static_cast<size_t>(column) < names.size())
    return "\"" + names[static_cast<size_t>(column)] + "\"";
  return "number " + std::to_string(column + 1);
}

std::optional<CsvLayout> LayoutOfHeader(const std::vector<std::string>& cells,
                                        const CsvOptions& options) {
  Best date, amount, payee, memo, balance;
  CsvLayout layout;
  layout.names = cells;
  std::vector<int> sure_signs;
  for (size_t i = 0; i < cells.size(); ++i) {
    const int c = static_cast<int>(i);
    const std::string key = HeaderKey(cells[i]);
    if (IsSignName(key)) {
      sure_signs.push_back(c);
    } else if (const auto r = DateRank(key)) {
      date.Offer(c, *r);
    } else if (const auto r = AmountRank(key)) {
      amount.Offer(c, *r);
    } else if (IsDebitName(key)) {
      if (layout.debit < 0) layout.debit = c;
    } else if (IsCreditName(key)) {
      if (layout.credit < 0) layout.credit = c;
    } else if (IsIdName(key)) {
      if (layout.id < 0) layout.id = c;
    } else if (MaySign(key)) {
      layout.maybe_signs.push_back(c);
      if (const auto r = PayeeRank(key)) payee.Offer(c, *r);
    } else if (const auto r = BalanceRank(key)) {
      balance.Offer(c, *r);
    } else if (NeitherPayeeNorMemo(key)) {
      continue;
    } else if (IsCheckName(key)) {
      if (layout.check < 0) layout.check = c;
    } else if (const auto r = PayeeRank(key)) {
      payee.Offer(c, *r);
    } else if (const auto r = MemoRank(key)) {
      memo.Offer(c, *r);
    }
  }
  if (!options.date_column.empty()) {
    date = Best{};
    date.Offer(ColumnNamed(cells, options.date_column, "--date-column"), 0);
    if (std::find(layout.maybe_signs.begin(), layout.maybe_signs.end(), date.column) !=
        layout.maybe_signs.end())
      std::erase(layout.maybe_signs, date.column);
  }
  // A plain value date is the entries' date only where no other date is named.
  layout.date = date.column;
  layout.other_dates = date.equals;
  layout.amount = amount.column;
  layout.other_amounts = amount.equals;
  layout.payee = payee.column;
  layout.memo = memo.column;
  layout.balance = balance.column;
  if (layout.payee < 0) std::swap(layout.payee, layout.memo);  // the bank's text as the payee
  if (layout.amount >= 0) {
    layout.debit = layout.credit = -1;
  } else if (layout.debit < 0 || layout.credit < 0) {
    layout.debit = layout.credit = -1;
  }
  if (layout.date < 0 || layout.payee < 0 || (layout.amount < 0 && layout.debit < 0))
    return std::nullopt;

  if (!options.sign_column.empty()) {
    layout.sign = ColumnNamed(cells, options.sign_column, "--sign-column");
    layout.sign_given = true;
    layout.maybe_signs.clear();
  } else if (sure_signs.size() > 1) {
    throw StatementError("both " + layout.NameOf(sure_signs[0]) + " and " +
                         layout.NameOf(sure_signs[1]) +
                         " seem to say money out or in: choose one with --sign-column");
  } else if (sure_signs.size() == 1) {
    layout.sign = sure_signs[0];
    layout.maybe_signs.clear();
  }
  if (layout.sign >= 0 && layout.amount < 0) {
    if (layout.sign_given)
      throw StatementError(
          "--sign-column: the statement has separate debit and credit columns, "
          "not one amount column whose direction " +
          layout.NameOf(layout.sign) + " could say");
    layout.sign = -1;  // debit and credit columns say it already
  }
  if (layout.amount < 0) layout.maybe_signs.clear();
  std::erase_if(layout.maybe_signs, [&](int c) {
    return c == layout.date || c == layout.amount || c == layout.payee || c == layout.memo ||
           c == layout.balance;
  });
  for (int c : {layout.date, layout.payee, layout.amount, layout.debit, layout.credit, layout.sign})
    layout.needed = std::max(layout.needed, static_cast<size_t>(c + 1));
  return layout;
}

CsvLayout LayoutOfColumns(const std::vector<CsvColumn>& columns, const CsvOptions& options) {
  CsvLayout layout;
  for (size_t i = 0; i < columns.size(); ++i) {
    const int c = static_cast<int>(i);
    int* slot = nullptr;
    switch (columns[i]) {
      case CsvColumn::kDate:
        slot = &layout.date;
        break;
      case CsvColumn::kPayee:
        slot = &layout.payee;
        break;
      case CsvColumn::kMemo:
        slot = &layout.memo;
        break;
      case CsvColumn::kAmount:
        slot = &layout.amount;
        break;
      case CsvColumn::kDebit:
        slot = &layout.debit;
        break;
      case CsvColumn::kCredit:
        slot = &layout.credit;
        break;
      case CsvColumn::kCheck:
        slot = &layout.check;
        break;
      case CsvColumn::kId:
        slot = &layout.id;
        break;
      case CsvColumn::kSign:
        slot = &layout.sign;
        break;
      case CsvColumn::kBalance:
        slot = &layout.balance;
        break;
      default:
        break;
    }
    if (slot && *slot < 0) *slot = c;
  }
  if (!options.date_column.empty())
    throw StatementError(
        "--date-column names a column of the header line; with --columns, "
        "name the dates' column \"date\" there");
  if (!options.sign_column.empty() && HeaderKey(options.sign_column) != "sign")
    throw StatementError(
        "--sign-column: with --columns, name that column \"sign\" there and "
        "give --sign-column sign=VALUES");
  if (layout.sign >= 0 && layout.amount < 0)
    throw StatementError("--columns: a sign column needs an amount column beside it");
  layout.sign_given = layout.sign >= 0;
  if (layout.amount >= 0) layout.debit = layout.credit = -1;
  for (int c : {layout.date, layout.payee, layout.amount, layout.debit, layout.credit, layout.sign})
    layout.needed = std::max(layout.needed, static_cast<size_t>(c + 1));
  return layout;
}

std::string WhyNoHeader(const std::vector<std::string>& cells) {
  bool date = false, amount = false, payee = false, debit = false, credit = false;
  std::string near_date, near_amount;
  for (const std::string& cell : cells) {
    const std::string key = HeaderKey(cell);
    if (DateRank(key)) {
      date = true;
    } else if (AmountRank(key)) {
      amount = true;
    } else if (IsDebitName(key)) {
      debit = true;
    } else if (IsCreditName(key)) {
      credit = true;
    } else if (PayeeRank(key) || MemoRank(key)) {
      payee = payee || !NeitherPayeeNorMemo(key);
    }
    if (near_date.empty() && !DateRank(key) &&
        ContainsRank(key, {"date", "datum", "fecha"}).has_value())
      near_date = cell;
    if (near_amount.empty() && !AmountRank(key) && !IsDebitName(key) && !IsCreditName(key) &&
        ContainsRank(key, {"amount", "betrag", "bedrag", "montant", "importe"}).has_value())
      near_amount = cell;
  }
  std::vector<std::string> why;
  if (!date) {
    why.push_back("no date column" + (near_date.empty()
                                          ? std::string()
                                          : " (\"" + near_date +
                                                "\" is not the entries' date; name the column that "
                                                "is with --date-column)"));
  }
  if (!amount && !(debit && credit)) {
    std::string text = "no amount column";
    if (debit != credit) text += " (a debit column needs a credit column beside it)";
    if (!near_amount.empty())
      text += " (\"" + near_amount + "\" is not taken: its name only contains the word)";
    why.push_back(text);
  }
  if (!payee) why.push_back("no payee or description column");
  std::string out;
  for (const std::string& w : why) out += (out.empty() ? "" : ", ") + w;
  return out;
}

std::string ChargesPositiveColumns(const CsvLayout& layout) {
  if (layout.amount < 0) return {};  // debit and credit columns: no sign to read
  std::string trans_date, post_date, category;
  for (const std::string& cell : layout.names) {
    const std::string key = HeaderKey(cell);
    // The card member beside each charge (American Express "Card Member", Apple Card
    // "Purchased By"), the text a charge bears on the printed statement and its long details
    // (American Express): columns of card issuers that write a charge above 0.
    if (OneOf(key, {"card member", "cardmember", "card member name", "purchased by",
                    "appears on your statement as", "extended details"}))
      return "column \"" + cell + "\"";
    if (key == "trans date") trans_date = cell;
    if (key == "post date") post_date = cell;
    if (key == "category") category = cell;
  }
  // Discover's "Trans. Date", "Post Date", one amount and a category. The abbreviation is what
  // tells it: issuers that write a charge below 0 (Chase) name the first "Transaction Date".
  if (!trans_date.empty() && !post_date.empty() && !category.empty())
    return "columns \"" + trans_date + "\", \"" + post_date + "\" and \"" + category + "\"";
  return {};
}

std::optional<bool> MoneyOut(std::string_view value, const std::vector<std::string>& money_out) {
  const std::string v = Lowered(value);
  if (v.empty()) return std::nullopt;
  if (!money_out.empty()) {
    for (const std::string& out : money_out)
      if (Lowered(out) == v) return true;
    return false;
  }
  if (OneOf(v, {"debit", "dr", "d", "db", "debet", "af", "soll", "s", "-", "withdrawal",
                "belastung", "lastschrift", "cargo"}))
    return true;
  if (OneOf(v, {"credit", "cr", "c", "bij", "haben", "h", "+", "deposit", "gutschrift", "abono"}))
    return false;
  return std::nullopt;
}

}  // namespace pk::import
