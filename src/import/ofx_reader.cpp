#include "import/ofx_reader.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "import/statement_dates.h"
#include "import/statement_text.h"

namespace pk::import {

namespace {

constexpr size_t kMaxTagBytes = 64;

std::string Upper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

// The entry being read, its values as the file gives them.
struct OpenEntry {
  size_t line = 0;
  std::string posted, user_date, amount, fitid, check, ref, name, payee_name, memo;
};

class OfxParser {
 public:
  explicit OfxParser(std::string_view bytes) : text_(bytes) {}

  Statement Parse() {
    SkipHeader();
    while (pos_ < text_.size()) {
      const size_t open = text_.find('<', pos_);
      if (open == std::string_view::npos) {
        Value(text_.substr(pos_));
        break;
      }
      Value(text_.substr(pos_, open - pos_));
      pos_ = open;
      Tag();
      if (ended_) break;
    }
    if (!seen_ofx_) throw StatementError("not an OFX statement: it has no <OFX> element");
    if (!ended_) throw StatementError("the statement is cut short: it ends before </OFX>");
    if (entry_) throw StatementError("an entry is not closed" + AtLine(entry_->line));
    return Result();
  }

 private:
  // Goes on from counted_, so the file's newlines are counted once however many calls are made.
  // Positions must not go backwards: an earlier one gets the line already reached.
  size_t LineAt(size_t at) {
    // Lines are counted as the parser moves forward.
    for (; counted_ < at && counted_ < text_.size(); ++counted_)
      if (text_[counted_] == '\n') ++line_;
    return line_;
  }

  // The SGML header (KEY:VALUE lines up to the first tag) or the XML declaration and
  // processing instructions; both are skipped, as the text decoding finds the character set.
  void SkipHeader() {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    const size_t first_tag = text_.find('<', pos_);
    if (first_tag == std::string_view::npos) return;
    const std::string_view header = Trimmed(text_.substr(pos_, first_tag - pos_));
    if (!header.empty() && header.substr(0, 10) != "OFXHEADER:")
      throw StatementError("not an OFX statement: text before its first tag" + AtLine(1));
    pos_ = first_tag;
  }

  void Value(std::string_view raw) {
    const std::string_view value = Trimmed(raw);
    if (value.empty()) return;
    if (value.size() > kMaxLineBytes)
      throw StatementError("a value longer than " + std::to_string(kMaxLineBytes) + " bytes" +
                           AtLine(LineAt(pos_)));
    if (!seen_ofx_ || pending_.empty()) return;
    if (!entry_) {
      AccountValue(DecodeEntities(value));
      pending_.clear();
      return;
    }
    std::string* target = nullptr;
    if (pending_ == "DTPOSTED") target = &entry_->posted;
    if (pending_ == "DTUSER") target = &entry_->user_date;
    if (pending_ == "TRNAMT") target = &entry_->amount;
    if (pending_ == "FITID") target = &entry_->fitid;
    if (pending_ == "CHECKNUM") target = &entry_->check;
    if (pending_ == "REFNUM") target = &entry_->ref;
    if (pending_ == "NAME") target = in_payee_ ? &entry_->payee_name : &entry_->name;
    if (pending_ == "MEMO") target = &entry_->memo;
    if (target) *target = DecodeEntities(value);
    pending_.clear();
  }

  void Tag() {
    const size_t line = LineAt(pos_);
    if (text_.substr(pos_, 4) == "<!--") {
      const size_t end = text_.find("-->", pos_);
      if (end == std::string_view::npos)
        throw StatementError("a comment does not end" + AtLine(line));
      pos_ = end + 3;
      return;
    }
    const size_t close = text_.find('>', pos_);
    const size_t next_open = text_.find('<', pos_ + 1);
    if (close == std::string_view::npos ||
        (next_open != std::string_view::npos && next_open < close))
      throw StatementError("a tag does not close" + AtLine(line));
    std::string_view inside = text_.substr(pos_ + 1, close - pos_ - 1);
    pos_ = close + 1;
    if (!inside.empty() && (inside.front() == '?' || inside.front() == '!')) return;
    bool end_tag = false, empty_tag = false;
    if (!inside.empty() && inside.front() == '/') {
      end_tag = true;
      inside.remove_prefix(1);
    }
    if (!inside.empty() && inside.back() == '/') {
      empty_tag = true;
      inside.remove_suffix(1);
    }
    inside = Trimmed(inside);
    const size_t blank = inside.find_first_of(" \t\r\n");
    if (blank != std::string_view::npos) inside = inside.substr(0, blank);  // attributes
    if (inside.empty() || inside.size() > kMaxTagBytes ||
        !std::all_of(inside.begin(), inside.end(), [](unsigned char c) {
          return std::isalnum(c) || c == '.' || c == '_' || c == '-' || c == ':';
        }))
      throw StatementError("a malformed tag" + AtLine(line));
    const std::string name = Upper(inside);
    if (name == "OFX") {
      if (end_tag) ended_ = seen_ofx_;
      seen_ofx_ = true;
      return;
    }
    if (!seen_ofx_) return;
    pending_.clear();
    if (name == "STMTTRN") {
      if (end_tag) {
        if (!entry_) throw StatementError("</STMTTRN> without its entry" + AtLine(line));
        Finish();
      } else {
        if (entry_) Finish();  // an entry left open by a lenient writer
        entry_ = OpenEntry{};
        entry_->line = line;
      }
      return;
    }
    if (name == "PAYEE") {
      in_payee_ = !end_tag && !empty_tag;
      return;
    }
    if (name == "STMTRS" || name == "CCSTMTRS" || name == "INVSTMTRS") {
      if (entry_) Finish();
      if (end_tag) {
        current_.reset();
      } else {
        current_ = accounts_.size();
        accounts_.push_back({});
        accounts_.back().type = name == "CCSTMTRS"    ? "CREDITCARD"
                                : name == "INVSTMTRS" ? "INVESTMENT"
                                                      : "";
      }
      return;
    }
    if (name == "BANKACCTFROM" || name == "CCACCTFROM" || name == "INVACCTFROM") {
      in_from_ = !end_tag && !empty_tag;
      return;
    }
    if (name == "LEDGERBAL") {
      in_ledger_ = !end_tag && !empty_tag;
      return;
    }
    if (name == "BANKTRANLIST" && end_tag && entry_) Finish();
    if (!end_tag && !empty_tag) pending_ = name;
  }

  // A value outside the entries: the account a statement is of, and its closing balance.
  void AccountValue(const std::string& value) {
    if (!current_) return;
    OpenAccount& a = accounts_[*current_];
    if (in_from_ && pending_ == "ACCTID") a.id = CleanText(value).substr(0, kMaxIdBytes);
    if (in_from_ && pending_ == "ACCTTYPE") a.type = CleanText(value).substr(0, 32);
    if (in_ledger_ && pending_ == "BALAMT") a.balance = value;
    if (in_ledger_ && pending_ == "DTASOF") a.balance_date = value;
  }

  void Finish() {
    OpenEntry e = std::move(*entry_);
    entry_.reset();
    in_payee_ = false;
    if (current_ && accounts_[*current_].type == "INVESTMENT") {
      ++investment_entries_;  // the cash side of an investment account, not a bank entry
      return;
    }
    if (entries_.size() + left_out_.size() >= kMaxEntries)
      throw StatementError("more than " + std::to_string(kMaxEntries) + " entries" +
                           AtLine(e.line));
    const std::string why = Entry(e);
    if (!why.empty()) {
      left_out_.push_back({e.line, why, {}});
      left_out_accounts_.push_back(current_);
    }
  }

  // The entry into entries_; why it cannot be read otherwise.
  std::string Entry(const OpenEntry& e) {
    StatementEntry out;
    out.line = e.line;
    const std::string& date = e.posted.empty() ? e.user_date : e.posted;
    const std::optional<Ymd> ymd = OfxDate(date);
    if (!ymd) return "an entry without a valid date (DTPOSTED \"" + CleanText(date) + "\")";
    out.year = ymd->year;
    out.month = ymd->month;
    out.day = ymd->day;
    // Some banks write the decimal comma of their country into TRNAMT.
    const bool comma =
        e.amount.find(',') != std::string::npos && e.amount.find('.') == std::string::npos;
    const std::optional<int64_t> cents = ParseCents(e.amount, comma, &out.rounded);
    if (!cents) return "an entry without a valid amount (TRNAMT \"" + CleanText(e.amount) + "\")";
    out.cents = *cents;
    if (e.fitid.size() > kMaxIdBytes) return "an overlong FITID";
    out.id = CleanText(e.fitid);
    out.check_number = CleanText(e.check.empty() ? e.ref : e.check);
    if (out.check_number.size() > kMaxIdBytes) out.check_number.resize(kMaxIdBytes);
    out.payee = CleanText(e.name.empty() ? e.payee_name : e.name);
    out.memo = CleanText(e.memo);
    if (out.payee.size() > kMaxTextBytes) out.payee.resize(kMaxTextBytes);
    if (out.memo.size() > kMaxTextBytes) out.memo.resize(kMaxTextBytes);
    entries_.push_back(std::move(out));
    entry_accounts_.push_back(current_);
    return {};
  }

  // YYYYMMDD, perhaps followed by a time and a time zone.
  static std::optional<Ymd> OfxDate(std::string_view date) {
    const std::optional<int> year = Digits(date.substr(0, 4), 4);
    const int month = date.size() >= 8 ? Digits(date.substr(4, 2), 2).value_or(0) : 0;
    const int day = date.size() >= 8 ? Digits(date.substr(6, 2), 2).value_or(0) : 0;
    if (!year || !ValidDate(*year, month, day)) return std::nullopt;
    return Ymd{*year, month, day};
  }

  // The statement: its entries with their accounts, and the accounts with their balances.
  Statement Result() {
    Statement out;
    std::vector<size_t> merged(accounts_.size());  // the same account twice is one
    for (size_t i = 0; i < accounts_.size(); ++i) {
      const OpenAccount& a = accounts_[i];
      size_t same = 0;
      while (same < out.accounts.size() &&
             !(out.accounts[same].id == a.id && out.accounts[same].type == a.type))
        ++same;
      if (same == out.accounts.size()) out.accounts.push_back({a.id, a.type, 0, std::nullopt});
      merged[i] = same;
      bool rounded = false;
      const std::optional<int64_t> balance = ParseCents(
          a.balance,
          a.balance.find(',') != std::string::npos && a.balance.find('.') == std::string::npos,
          &rounded);
      const std::optional<Ymd> asof = OfxDate(a.balance_date);
      if (balance)
        out.accounts[merged[i]].closing_balance = StatementBalance{
            *balance, asof ? asof->year : 0, asof ? asof->month : 0, asof ? asof->day : 0};
    }
    for (size_t i = 0; i < entries_.size(); ++i) {
      StatementEntry& e = entries_[i];
      if (const std::optional<size_t> a = entry_accounts_[i]) {
        StatementAccount& account = out.accounts[merged[*a]];
        e.account = account.id;
        ++account.entries;
      }
      if (e.rounded) ++out.rounded;
      out.push_back(std::move(e));
    }
    if (out.accounts.size() == 1) out.closing_balance = out.accounts.front().closing_balance;
    for (size_t i = 0; i < left_out_.size(); ++i)
      if (const std::optional<size_t> a = left_out_accounts_[i])
        left_out_[i].account = out.accounts[merged[*a]].id;
    out.left_out = std::move(left_out_);
    if (investment_entries_ > 0 && out.empty() && out.left_out.empty()) {
      std::string ids;
      for (const StatementAccount& a : out.accounts)
        if (a.type == "INVESTMENT") ids += (ids.empty() ? " " : ", ") + a.id;
      throw StatementError("an investment statement (account" + ids +
                           "): it holds no bank entries");
    }
    return out;
  }

  std::string_view text_;
  size_t pos_ = 0;
  size_t counted_ = 0, line_ = 1;
  bool seen_ofx_ = false, ended_ = false, in_payee_ = false;
  std::string pending_;  // the element whose value comes next
  std::optional<OpenEntry> entry_;
  std::vector<StatementEntry> entries_;
  // The account of each entry, an index of accounts_ (none outside a statement).
  std::vector<std::optional<size_t>> entry_accounts_;
  std::vector<LeftOut> left_out_;
  std::vector<std::optional<size_t>> left_out_accounts_;

  struct OpenAccount {
    std::string id, type, balance, balance_date;
  };
  std::vector<OpenAccount> accounts_;
  std::optional<size_t> current_;  // the statement being read, an index of accounts_
  bool in_from_ = false, in_ledger_ = false;
  size_t investment_entries_ = 0;
};

}  // namespace

// Searches an upper-case copy of at most the first 4096 bytes, so either case matches and a large
// file costs little.
bool LooksLikeOfx(std::string_view bytes) {
  const std::string head = Upper(bytes.substr(0, 4096));
  return head.find("OFXHEADER") != std::string::npos || head.find("<OFX>") != std::string::npos;
}

Statement ReadOfx(std::string_view bytes) {
  return OfxParser(bytes).Parse();
}

}  // namespace pk::import
