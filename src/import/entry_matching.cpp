#include "import/entry_matching.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <tuple>
#include <utility>

#include "basic/text.h"
#include "budget/model/entry_ids.h"

namespace pk::import {

namespace {

// The day's number, for differences; nothing for a date that is none (a record's "12/32").
std::optional<long> DayNumber(const BookEntry& e) {
  namespace c = std::chrono;
  const c::year_month_day ymd{c::year{e.year}, c::month{static_cast<unsigned>(e.month)},
                              c::day{static_cast<unsigned>(e.day)}};
  if (!ymd.ok()) return std::nullopt;
  return static_cast<long>(c::sys_days{ymd}.time_since_epoch().count());
}

bool NumbersAgree(const BookEntry& wanted, const BookEntry& found) {
  if (wanted.number.empty() || wanted.number == found.number) return true;
  // The deposits form has no ID No. to compare.
  if (found.source == BookEntry::Source::kTyped) return found.kind == QueuedEntry::Kind::kCredit;
  return found.number.empty();
}

}  // namespace

std::string MatchNumber(std::string_view text) {
  std::string number = ToUpper(TrimRight(TrimLeft(std::string(text))));
  if (number == entry_id::kNoNumber) return {};
  if (number.size() > 4) number = number.substr(number.size() - 4);
  if (!number.empty() &&
      std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    const size_t first = number.find_first_not_of('0');
    number = first == std::string::npos ? "0" : number.substr(first);
  }
  return number;
}

BookEntry BookEntryOf(const QueuedEntry& e, size_t where) {
  BookEntry b;
  b.source = e.state == QueuedEntry::State::kWaiting  ? BookEntry::Source::kWaiting
             : e.state == QueuedEntry::State::kPosted ? BookEntry::Source::kPosted
                                                      : BookEntry::Source::kDropped;
  b.kind = e.kind;
  b.year = e.year;
  b.month = e.month;
  b.day = e.day;
  b.cents = e.cents;
  b.number = MatchNumber(e.check);
  b.payee = e.payee;
  b.where = where;
  return b;
}

std::vector<std::optional<size_t>> MatchEntries(const std::vector<BookEntry>& wanted,
                                                const std::vector<BookEntry>& book) {
  // The book's entries by kind and amount, with their day numbers.
  std::map<std::pair<QueuedEntry::Kind, int64_t>, std::vector<std::pair<size_t, long>>> by_amount;
  for (size_t j = 0; j < book.size(); ++j)
    if (const auto day = DayNumber(book[j]))
      by_amount[{book[j].kind, book[j].cents}].push_back({j, *day});

  struct Pair {
    long days;
    bool other_payee;
    size_t wanted, found;
  };
  std::vector<Pair> pairs;
  for (size_t i = 0; i < wanted.size(); ++i) {
    const auto day = DayNumber(wanted[i]);
    if (!day) continue;
    const auto it = by_amount.find({wanted[i].kind, wanted[i].cents});
    if (it == by_amount.end()) continue;
    const std::string payee = ToUpper(wanted[i].payee);
    for (const auto& [j, found_day] : it->second) {
      const long days = found_day > *day ? found_day - *day : *day - found_day;
      if (days > kMatchDays || !NumbersAgree(wanted[i], book[j])) continue;
      pairs.push_back({days, ToUpper(book[j].payee) != payee, i, j});
    }
  }
  std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
    return std::tie(a.days, a.other_payee, a.wanted, a.found) <
           std::tie(b.days, b.other_payee, b.wanted, b.found);
  });
  std::vector<std::optional<size_t>> match(wanted.size());
  std::vector<bool> taken(book.size());
  for (const Pair& p : pairs) {
    if (match[p.wanted] || taken[p.found]) continue;
    match[p.wanted] = p.found;
    taken[p.found] = true;
  }
  return match;
}

}  // namespace pk::import
