#include "export/journal_export.h"

#include <algorithm>
#include <map>
#include <set>

#include "basic/dates.h"
#include "basic/text.h"
#include "export/by_number.h"
#include "export/text_out.h"

namespace pk {

namespace {

constexpr std::string_view kAdjustments = "budget:adjustments";
constexpr std::string_view kOpening = "equity:opening balances";
constexpr std::string_view kClosing = "equity:closing balances";
// Holds income between its receipt and its budgeting. A credit of 300000 puts that much in, a
// begun month with budgets of 280000 takes those out, and a surplus of 20000 takes out the rest,
// leaving 0.
constexpr std::string_view kExpected = "income:expected";

using Balances = PerAccount<int64_t>;

// One part of an account name: no ":" (which nests accounts), no run of blanks (two blanks end
// a name), no ";" (a comment), and no "(" or "[" in front (which would make the posting
// virtual).
std::string NamePart(const std::string& label) {
  // "(Car: gas; oil)" becomes "Car- gas, oil)": the bracket is dropped only in front. The result
  // is empty when nothing else is left, and the caller must then supply a name.
  std::string out;
  for (const char c : label) {
    const char d = c == ':' ? '-' : c == ';' ? ',' : c;
    if (d == ' ' && (out.empty() || out.back() == ' ')) continue;
    if ((d == '(' || d == '[') && out.empty()) continue;
    out += d;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Descriptions and comments: one line, no ";" that would cut it short.
std::string Plain(const std::string& text) {
  std::string out;
  for (const char c : Utf8(text)) out += c == ';' ? ',' : c;
  return TrimRight(TrimLeft(out));
}

// The journal's account names; names that clash (two accounts of one name, or a name the
// journal uses itself) carry their number.
class AccountNames {
 public:
  explicit AccountNames(const State& s) {
    std::map<std::string, int> uses;
    PerAccount<std::string> part;
    for (int a = 1; a <= kAccountSlots; ++a) {
      part[a] = NamePart(AccountLabel(s, a));
      if (part[a].empty()) part[a] = "Account " + std::to_string(a);
      if (a != kExpendable) ++uses[ToLower(part[a])];
    }
    for (int a = 1; a <= kAccountSlots; ++a) {
      const std::string lower = ToLower(part[a]);
      // The Expendable account keeps its name; the others give way to it.
      const bool clash =
          a != kExpendable && (uses[lower] > 1 || lower == "expendable" || lower == "adjustments");
      const std::string name = clash ? part[a] + " (" + std::to_string(a) + ")" : part[a];
      envelope_[a] = "budget:" + name;
      expense_[a] = "expenses:" + name;
    }
    std::map<std::string, int> income_uses;
    PerIncome<std::string> income_part;
    for (int i = 1; i <= kIncomeSlots; ++i) {
      income_part[i] = NamePart(IncomeLabel(s, i));
      if (income_part[i].empty()) income_part[i] = "Income " + std::to_string(i);
      ++income_uses[ToLower(income_part[i])];
    }
    for (int i = 1; i <= kIncomeSlots; ++i) {
      const std::string lower = ToLower(income_part[i]);
      const bool clash = income_uses[lower] > 1 || lower == "expected";
      income_[i] =
          "income:" + (clash ? income_part[i] + " (" + std::to_string(i) + ")" : income_part[i]);
    }
  }
  const std::string& Envelope(int account) const { return envelope_[account]; }
  const std::string& Expense(int account) const { return expense_[account]; }
  const std::string& Income(int income) const { return income_[income]; }

 private:
  PerAccount<std::string> envelope_, expense_;
  PerIncome<std::string> income_;
};

// The dollar sign goes in front of the finished number, so a minus stands behind it: "$-12.50".
// The page's Dollars writes it the other way round.
std::string Money(int64_t cents) {
  std::string money = Decimal(cents);
  money.insert(money.begin(), '$');
  return money;
}

class Writer {
 public:
  explicit Writer(int year, size_t entries) : year_(year) { out_.reserve(200 * (entries + 50)); }
  void SetYear(int year) { year_ = year; }
  void Header(int month, int day, const std::string& description, const std::string& id = {}) {
    out_ += IsoDate(year_, month, day);
    if (!id.empty()) out_ += " (" + id + ")";
    out_ += " " + description + "\n";
  }
  void Comment(const std::string& text) {
    if (!text.empty()) out_ += "    ; " + text + "\n";
  }
  void Posting(std::string_view account, int64_t cents, const std::string& assertion = {}) {
    if (used_.find(account) == used_.end()) used_.emplace(account);
    std::string line = "    " + std::string(account);
    const std::string amount = Money(cents);
    const size_t width = 52;
    line += std::string(
        line.size() + amount.size() + 2 < width ? width - line.size() - amount.size() : 2, ' ');
    line += amount;
    if (!assertion.empty()) line += " = " + assertion;
    out_ += line + "\n";
  }
  void End() { out_ += "\n"; }
  void Raw(const std::string& text) { out_ += text; }
  const std::string& text() const { return out_; }
  const std::set<std::string, std::less<>>& used() const { return used_; }

 private:
  int year_;
  std::string out_;
  std::set<std::string, std::less<>> used_;  // the accounts posted to
};

// What an entry does to the envelopes.
void Apply(const State& s, const Entry& e, Balances& b) {
  // A debit falls on the account charged, which for an "EX" account is not the one it is entered
  // under. A credit moves no envelope, as it goes to kExpected, and carried balances act through
  // the checkpoints.
  switch (e.kind) {
    case EntryKind::kDebit:
      b[e.charged] += e.cents;
      break;
    case EntryKind::kTransfer:
      b[e.account] += e.cents;
      b[e.receiving] -= e.cents;
      break;
    case EntryKind::kSurplus:
    case EntryKind::kShortfall:
    case EntryKind::kCorrection:
      b[kExpendable] += e.cents;
      break;
    case EntryKind::kMonthBegun:
      for (int a = 1; a <= kAccountSlots; ++a) b[a] += MonthlyBudgetCents(s, a);
      break;
    case EntryKind::kCredit:
    case EntryKind::kCarried:
      break;
  }
}

// A point where the files say what each envelope held: the balances carried into a begun
// month, or those of $account.bal at the end.
struct Checkpoint {
  int month = 1, day = 1;
  std::string description;
  Balances recorded{};
};

// The walk through the year: the entries, with a checkpoint before each begun month's budgets
// and one at the end.
struct Step {
  // Points into the ledger's entries, so the ledger must stay unchanged for as long as the walk is
  // used.
  const Entry* entry = nullptr;  // or, when null, checkpoints[checkpoint]
  // An index and not a pointer, because the vector of checkpoints still grows while the steps are
  // being made, and growing may move its elements.
  size_t checkpoint = 0;
};

struct Walk {
  std::vector<Step> steps;
  std::vector<Checkpoint> checkpoints;
};

Walk Steps(const Ledger& ledger, bool closed) {
  const State& s = ledger.folder->state;
  const auto& entries = ledger.entries;
  Walk walk;
  std::vector<Step>& steps = walk.steps;
  steps.reserve(entries.size() + 1);
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    if (e.kind != EntryKind::kMonthBegun && e.kind != EntryKind::kCarried) {
      steps.push_back({&e, 0});
      continue;
    }
    // The carried balances of one day (the entries sort them behind their begin marker).
    Checkpoint c;
    c.month = e.month;
    c.day = e.day;
    c.description =
        "Balances carried into " + MonthName(e.month, "month " + std::to_string(e.month));
    const Entry* marker = nullptr;
    size_t j = i;
    for (; j < entries.size() && entries[j].month == e.month && entries[j].day == e.day &&
           (entries[j].kind == EntryKind::kMonthBegun || entries[j].kind == EntryKind::kCarried);
         ++j) {
      if (entries[j].kind == EntryKind::kMonthBegun)
        marker = &entries[j];
      else
        c.recorded[entries[j].account] += entries[j].cents;
    }
    steps.push_back({nullptr, walk.checkpoints.size()});
    walk.checkpoints.push_back(std::move(c));
    if (marker) steps.push_back({marker, 0});
    i = j - 1;
  }
  // Dated with the last entry (they are in date order), so that it follows every one; a year
  // that is over ends on its last day.
  Checkpoint end;
  end.month = closed            ? 12
              : entries.empty() ? std::max<int>(s.CurrentMonth, 1)
                                : entries.back().month;
  end.day = closed ? 31 : entries.empty() ? 1 : entries.back().day;
  end.description = "Balances as they stand in $account.bal";
  for (int a = 1; a < kExpendable; ++a) end.recorded[a] = CentsOf(s.Account(a).balance);
  end.recorded[kExpendable] = CentsOf(s.ExpendableBalance);
  steps.push_back({nullptr, walk.checkpoints.size()});
  walk.checkpoints.push_back(std::move(end));
  return walk;
}

// The envelopes the journal follows: every account with a name or with entries, and 40.
std::set<int> Envelopes(const Ledger& ledger, const Walk& walk) {
  const State& s = ledger.folder->state;
  std::set<int> used{kExpendable};
  for (int a = 1; a < kExpendable; ++a)
    if (!IsBlank(s.Account(a).name)) used.insert(a);
  for (const Entry& e : ledger.entries) {
    if (e.kind == EntryKind::kCredit || e.kind == EntryKind::kMonthBegun) continue;
    used.insert(e.account);
    if (e.charged) used.insert(e.charged);
    if (e.receiving) used.insert(e.receiving);
  }
  for (const Checkpoint& c : walk.checkpoints)
    for (int a = 1; a <= kAccountSlots; ++a)
      if (c.recorded[a] != 0) used.insert(a);
  for (int a = 1; a <= kAccountSlots; ++a)
    if (MonthlyBudgetCents(s, a) != 0) used.insert(a);
  return used;
}

bool IncomeUsed(const Ledger& ledger, int income) {
  for (const Entry& e : ledger.entries)
    if (e.kind == EntryKind::kCredit && e.account == income) return true;
  return false;
}

void WriteEntry(Writer& w, const State& s, const AccountNames& names, const Entry& e) {
  const std::string payee = Plain(e.payee);
  const std::string description = payee.empty() ? KindName(e.kind) : payee;
  std::string id;
  // Brackets are taken out because Header encloses the id in a pair of its own, and a ")" inside
  // would end it early.
  for (const char c : Plain(e.id))
    if (c != '(' && c != ')') id += c;
  switch (e.kind) {
    case EntryKind::kDebit:
      w.Header(e.month, e.day, description, id);
      w.Comment(Plain(e.item));
      // With -4500 the expense gets $45.00 and the envelope $-45.00. For an "EX" account the
      // expense keeps its own name while the money leaves Expendable.
      w.Posting(names.Expense(e.account), -e.cents);
      w.Posting(names.Envelope(e.charged), e.cents);
      break;
    case EntryKind::kCredit:
      w.Header(e.month, e.day, description, id);
      w.Comment(Plain(e.item));
      w.Posting(kExpected, e.cents);
      w.Posting(names.Income(e.account), -e.cents);
      break;
    case EntryKind::kTransfer:
      w.Header(e.month, e.day, description);
      w.Comment(Plain(e.item));
      w.Posting(names.Envelope(e.receiving), -e.cents);
      w.Posting(names.Envelope(e.account), e.cents);
      break;
    case EntryKind::kSurplus:
    case EntryKind::kShortfall:
    case EntryKind::kCorrection:
      w.Header(e.month, e.day, description);
      w.Comment(KindName(e.kind) + (e.item.empty() ? "" : ": " + Plain(e.item)));
      w.Posting(names.Envelope(kExpendable), e.cents);
      w.Posting(kExpected, -e.cents);
      break;
    case EntryKind::kMonthBegun: {
      w.Header(e.month, e.day, MonthName(e.month, "Month " + std::to_string(e.month)) + " begun");
      w.Comment("the monthly budgets as configured now (those of past months are not stored)");
      int64_t total = 0;
      for (int a = 1; a <= kAccountSlots; ++a) {
        const int64_t budget = MonthlyBudgetCents(s, a);
        // Accounts without a budget get no line, and the total of the others is taken from
        // kExpected, so the transaction balances.
        if (budget == 0) continue;
        w.Posting(names.Envelope(a), budget);
        total += budget;
      }
      w.Posting(kExpected, -total);
      break;
    }
    case EntryKind::kCarried:
      // Steps has already folded these into a checkpoint. Returning here also skips End, so no
      // stray blank line is written.
      return;
  }
  w.End();
}

// Asserts every envelope at the checkpoint; what the walk does not explain is adjusted.
void WriteCheckpoint(Writer& w, const AccountNames& names, const std::set<int>& envelopes,
                     const Checkpoint& c, std::string_view against, Balances& walked) {
  w.Header(c.month, c.day, c.description);
  int64_t adjusted = 0;
  for (const int a : envelopes) {
    const int64_t difference = c.recorded[a] - walked[a];
    // Posted even when the difference is 0, since the posting carries the assertion. With 50000
    // recorded and 48000 walked it reads $20.00 = $500.00, and `against` takes $-20.00.
    w.Posting(names.Envelope(a), difference, Money(c.recorded[a]));
    // From here the walk goes on from the recorded balance, so a difference is adjusted once and
    // not again at later checkpoints.
    walked[a] = c.recorded[a];
    adjusted += difference;
  }
  w.Posting(against, -adjusted);
  w.End();
}

// One year of the journal: its names, its walk and its envelopes.
struct JournalYear {
  JournalYear(const Ledger& l, int y, bool c)
      : ledger(l),
        year(y),
        closed(c),
        names(l.folder->state),
        walk(Steps(l, c)),
        envelopes(Envelopes(l, walk)) {}
  const Ledger& ledger;
  int year;
  bool closed;
  AccountNames names;
  Walk walk;
  std::set<int> envelopes;
};

// The accounts a year uses, in the order they are declared.
void Declare(const JournalYear& y, std::vector<std::string>& declared,
             std::set<std::string>& seen) {
  const State& s = y.ledger.folder->state;
  auto add = [&](const std::string& name) {
    if (seen.insert(name).second) declared.push_back(name);
  };
  for (const int a : y.envelopes) add(y.names.Envelope(a));
  add(std::string(kAdjustments));
  for (const int a : y.envelopes) add(y.names.Expense(a));
  for (int i = 1; i <= kIncomeSlots; ++i)
    if (!IsBlank(s.Income(i).name) || IncomeUsed(y.ledger, i)) add(y.names.Income(i));
  add(std::string(kExpected));
  add(std::string(kOpening));
}

// Writes one year. `carried`: what the year kept before it (`before`) ended with, none for the
// first year; `ended` receives what this year ends with.
void WriteYear(Writer& w, const JournalYear& y, const JournalYear* before, const Balances* carried,
               Balances& ended) {
  const State& s = y.ledger.folder->state;
  const std::vector<Step>& steps = y.walk.steps;

  // The balances the year opened with: those that make the walk meet the first checkpoint.
  Balances walked{};
  const Checkpoint* first = nullptr;
  for (const Step& step : steps) {
    if (!step.entry) {
      first = &y.walk.checkpoints[step.checkpoint];
      break;
    }
    Apply(s, *step.entry, walked);
  }
  Balances opening{};
  for (const int a : y.envelopes) opening[a] = first->recorded[a] - walked[a];

  if (!carried) {
    const Entry* first_entry = steps.front().entry;
    const int open_month = first_entry ? first_entry->month : first->month;
    const int open_day = first_entry ? first_entry->day : first->day;
    bool any_opening = false;
    for (const int a : y.envelopes) any_opening = any_opening || opening[a] != 0;
    if (any_opening) {
      w.Header(open_month, open_day, "Opening balances");
      w.Comment("what the envelopes held before the year's first entry");
      int64_t opened = 0;
      for (const int a : y.envelopes) {
        if (opening[a] == 0) continue;
        w.Posting(y.names.Envelope(a), opening[a]);
        opened += opening[a];
      }
      w.Posting(kOpening, -opened);
      w.End();
    }
  } else {
    // The year opens with what the year before closed with, under this year's names; what the
    // year's own records then begin with, where it differs (balances reset or typed between
    // the years), follows as a transaction of its own.
    int64_t opened = 0;
    bool any = false;
    for (int a = 1; a <= kAccountSlots; ++a) any = any || (*carried)[a] != 0;
    if (any) {
      w.Header(1, 1, "Opening balances");
      w.Comment("what " + std::to_string(before->year) + " closed with");
      for (int a = 1; a <= kAccountSlots; ++a) {
        if ((*carried)[a] == 0) continue;
        w.Posting(y.names.Envelope(a), (*carried)[a], Money((*carried)[a]));
        opened += (*carried)[a];
      }
      w.Posting(kOpening, -opened);
      w.End();
    }
    std::set<int> changed;
    for (int a = 1; a <= kAccountSlots; ++a)
      if (opening[a] != (*carried)[a]) changed.insert(a);
    if (!changed.empty()) {
      w.Header(1, 1, "Balances changed between the years");
      w.Comment("the year's records begin from other balances than " +
                std::to_string(before->year) + " ended with");
      int64_t adjusted = 0;
      for (const int a : changed) {
        w.Posting(y.names.Envelope(a), opening[a] - (*carried)[a], Money(opening[a]));
        adjusted += opening[a] - (*carried)[a];
      }
      w.Posting(kAdjustments, -adjusted);
      w.End();
    }
  }

  walked = opening;
  for (const Step& step : steps) {
    if (step.entry) {
      WriteEntry(w, s, y.names, *step.entry);
      Apply(s, *step.entry, walked);
    } else {
      WriteCheckpoint(w, y.names, y.envelopes, y.walk.checkpoints[step.checkpoint], kAdjustments,
                      walked);
    }
  }
  ended = Balances{};
  for (const int a : y.envelopes) ended[a] = walked[a];

  if (!y.closed) return;
  bool any = false;
  for (const int a : y.envelopes) any = any || ended[a] != 0;
  if (!any) return;
  w.Header(12, 31, "Closing balances");
  w.Comment("the year's end, carried into the next year");
  int64_t closed = 0;
  for (const int a : y.envelopes) {
    if (ended[a] == 0) continue;
    w.Posting(y.names.Envelope(a), -ended[a], Money(0));
    closed += ended[a];
  }
  w.Posting(kClosing, closed);
  w.End();
}

std::string WriteJournal(const std::vector<JournalYear>& years, const std::string& title) {
  size_t entries = 0;
  for (const JournalYear& y : years) entries += y.ledger.entries.size();
  Writer w(0, entries);
  Balances ended{};
  const JournalYear* before = nullptr;
  for (const JournalYear& y : years) {
    w.SetYear(y.year);
    const Balances carried = ended;
    WriteYear(w, y, before, before ? &carried : nullptr, ended);
    before = &y;
  }

  // Every account is declared (as hledger check --strict asks): each year's in the order of
  // its kinds, then any other the years posted to (an account carried into a year whose
  // configuration no longer names it).
  std::vector<std::string> declared;
  std::set<std::string> seen;
  for (const JournalYear& y : years) Declare(y, declared, seen);
  for (const std::string& name : w.used())
    if (seen.insert(name).second) declared.push_back(name);
  std::string head =
      "; " + title + ", written by pursekep-export (see pursekep-export(1) for the accounts).\n\n";
  head += "commodity $\n";
  for (const std::string& name : declared) head += "account " + name + "\n";
  head.reserve(head.size() + 1 + w.text().size());
  head += "\n";
  head += w.text();
  return head;
}

}  // namespace

std::string Journal(const Ledger& ledger, int year) {
  std::vector<JournalYear> years;
  years.emplace_back(ledger, year, false);
  return WriteJournal(years, "The budget of pursekep for " + std::to_string(year));
}

std::string YearsJournal(const std::vector<const KeptYear*>& kept) {
  std::vector<JournalYear> years;
  years.reserve(kept.size());
  for (const KeptYear* y : kept) years.emplace_back(y->ledger, y->year, y->closed);
  const std::string span = kept.size() == 1 ? std::to_string(kept.front()->year)
                                            : std::to_string(kept.front()->year) + " to " +
                                                  std::to_string(kept.back()->year);
  return WriteJournal(years, "The budgets of pursekep for " + span);
}

}  // namespace pk
