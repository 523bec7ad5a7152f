// The fixture of the list and edit scenarios: a budget program in a fresh folder with five
// accounts, four incomes, June begun and the system date 06/15, on a console whose keys are
// typed only when the program waits for one, unless a test types a key ahead on purpose
// (the text search looks for a waiting key between entries).
#pragma once

#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/files/balances_file.h"
#include "budget/files/file_names.h"
#include "budget/files/month_index.h"
#include "budget/files/transaction_record.h"
#include "support/harness.h"

namespace pk::test {

const Key kEnterKey = Plain(key::kEnter);
const Key kEscKey = Plain(key::kEsc);
const Key kUpKey = Extended(key::kUp);
const Key kDownKey = Extended(key::kDown);
const Key kDelKey = Extended(key::kDel);
const Key kF2Key = Extended(key::kF2);
const Key kF5Key = Extended(key::kF5);
const Key kF10Key = Extended(key::kF10);
const Key kCtrlF11Key = Extended(key::kCtrlF11);
const Key kCtrlEndKey = Extended(key::kCtrlEnd);
const Key kHomeKey = Extended(key::kHome);
const Key kEndKey = Extended(key::kEnd);
const Key kPgUpKey = Extended(key::kPgUp);
const Key kPgDnKey = Extended(key::kPgDn);

class ListConsole : public ScriptedConsole {
 public:
  explicit ListConsole(const Screen& screen) : screen_(screen) {}
  Key GetKey() override {
    screens.push_back(screen_);
    if (!ahead_.empty()) {
      const Key k = ahead_.front();
      ahead_.pop_front();
      return k;
    }
    return ScriptedConsole::GetKey();
  }
  bool KeyWaiting() override { return !ahead_.empty(); }
  void FlushKeys() override { ahead_.clear(); }
  void Pause(int ms) override {
    pauses.push_back(screen_);
    ScriptedConsole::Pause(ms);
  }
  // A key already in the keyboard buffer, read before the scripted ones.
  void TypeAhead(Key k) { ahead_.push_back(k); }

  std::vector<Screen> screens;  // at each key wait
  std::vector<Screen> pauses;

 private:
  const Screen& screen_;
  std::deque<Key> ahead_;
};

inline std::vector<TransactionRecord> RecordsOf(const std::string& data) {
  std::vector<TransactionRecord> records;
  for (size_t at = 0; at + kRecordLength <= data.size(); at += kRecordLength)
    records.push_back(TransactionRecord::Parse(std::string_view(data).substr(at, kRecordLength)));
  return records;
}

// A check or debit as the debit form stores it.
inline TransactionRecord Check(std::string id, std::string date, std::string payee,
                               std::string item, std::string amount, std::string account) {
  return {"00", id, date + " ", payee, item, amount, account};
}

// A deposit as the credit form stores it.
inline TransactionRecord Deposit(std::string date, std::string from, std::string item,
                                 std::string amount, std::string income) {
  return {"99", "++++", date + " ", from, item, amount, income};
}

struct Entry {
  TransactionRecord record;
  int account_key = -1;  // -1: account + 100 x receiving account (income number for credits)
};

struct ListScene {
  ListScene() {
    p.Prepare();
    program.state = p.state();
    State& s = program.state;
    for (int i = 1; i <= 39; ++i) {
      s.Account(i).name = std::string(10, ' ');
      s.Account(i).type = "EV";
      s.Account(i).balance = 0;
    }
    const char* names[] = {"Groceries ", "Fun Money ", "Rent      ", "<Deleted> ", "Utilities "};
    const char* types[] = {"EV", "EX", "EF", "EV", "EV"};
    const float balances[] = {100, 50, 500, 0, 80};
    for (int i = 1; i <= 5; ++i) {
      s.Account(i).name = names[i - 1];
      s.Account(i).type = types[i - 1];
      s.Account(i).balance = balances[i - 1];
    }
    s.AccountCount = 5;
    s.ExpendableBalance = 20;
    s.CurrentMonth = 6;
    const char* incomes[] = {"Salary    ", "Bonus     ", "Pension   ", "<Deleted> "};
    const char* income_types[] = {"IM", "IX", "IM", "IM"};
    const float amounts[] = {1000, 0, 400, 50};
    for (int i = 1; i <= 4; ++i) {
      s.Income(i).name = incomes[i - 1];
      s.Income(i).type = income_types[i - 1];
      s.Income(i).amount = amounts[i - 1];
    }
    s.IncomeCount = 4;
    SaveBalances(program.files, program.state);
  }

  State& state() { return program.state; }

  // Runs a piece of the program until it returns or the keys run out.
  Outcome Call(const std::function<void()>& body) {
    try {
      body();
      return Outcome::kReturned;
    } catch (const ScriptEnd&) {
      return Outcome::kKeysRanOut;
    }
  }

  void Type(std::string_view text) { console.Type(text); }
  void Press(Key k) { console.Press(k); }
  void Press(std::initializer_list<Key> keys) { console.Press(keys); }

  // Writes the records to debits.dat (or credits.dat) in this order and builds the sorted
  // month index over them, saved in its file.
  void SetDebits(const std::vector<Entry>& entries) { SetEntries(entries, false); }
  void SetCredits(const std::vector<Entry>& entries) { SetEntries(entries, true); }
  // n checks of account 1, one a day from the given month and day on, ID No. 1..n.
  void SetChecks(int n, int month = 6) {
    std::vector<Entry> entries;
    for (int i = 1; i <= n; ++i) {
      const int day = (i - 1) % 28 + 1;
      const int m = month + (i - 1) / 28;
      char date[6];
      std::snprintf(date, sizeof date, "%02d/%02d", m, day);
      entries.push_back({Check(std::to_string(i), date, "PAYEE " + std::to_string(i), "ITEM",
                               std::to_string(i), "1")});
    }
    SetDebits(entries);
  }

  std::vector<TransactionRecord> Debits() const { return RecordsOf(p.ReadFile(kDebitsFile)); }
  std::vector<TransactionRecord> Credits() const { return RecordsOf(p.ReadFile(kCreditsFile)); }
  std::string Bytes(int row, int from = 1, int to = Screen::kCols) const {
    return p.Bytes(row, from, to);
  }
  bool ShowedAtSomeKey(std::string_view text) const {
    for (const Screen& screen : console.screens)
      if (ScreenShows(screen, text)) return true;
    return false;
  }

  ScenarioProgram p;
  ListConsole console{p.screen()};
  Program program{p.screen(), console, p.files(), p.devices()};

 private:
  void SetEntries(const std::vector<Entry>& entries, bool credits) {
    State& s = program.state;
    std::string bytes;
    IndexEntry* index = credits ? &s.CreditIndex[1] : &s.DebitIndex[1];
    int16_t count = 0;
    for (const Entry& e : entries) {
      bytes += e.record.Bytes();
      const int key = e.account_key >= 0
                          ? e.account_key
                          : IntegerValue(e.record.account) +
                                (credits ? 0 : 100 * IntegerValue(e.record.receiving));
      index[count] = {static_cast<int16_t>(DateKeyOf(e.record.date)), static_cast<int16_t>(key),
                      static_cast<int16_t>(count + 1)};
      ++count;
    }
    p.WriteFile(credits ? kCreditsFile : kDebitsFile, bytes);
    if (credits) {
      s.CreditIndex.count = count;
      SortCreditIndex(s);
      SaveCreditIndex(program.files, program.state);
    } else {
      s.DebitIndex.count = count;
      SortDebitIndex(s);
      SaveDebitIndex(program.files, program.state);
    }
  }
  static int DateKeyOf(const std::string& date) {
    return IntegerValue(date.substr(0, 2)) * 100 + IntegerValue(date.substr(3, 2));
  }
};

}  // namespace pk::test
