// The set-up the entry form scenarios share: five accounts (2 an "EX" sub-account, 4 deleted)
// and three incomes (a monthly salary of 1000, a deleted one and unscheduled gifts), June
// begun, the system date 06/15, and the keys and records the scenarios type and read.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "basic/text.h"
#include "budget/files/transaction_record.h"
#include "support/harness.h"

namespace pk::test {

inline const Key kEnter = Plain(key::kEnter);
inline const Key kEsc = Plain(key::kEsc);
inline const Key kF2 = Extended(key::kF2);
inline const Key kF6 = Extended(key::kF6);
inline const Key kF8 = Extended(key::kF8);
inline const Key kF9 = Extended(key::kF9);
inline const Key kF10 = Extended(key::kF10);
inline const Key kUp = Extended(key::kUp);

inline std::vector<TransactionRecord> Records(const std::string& data) {
  std::vector<TransactionRecord> records;
  for (size_t at = 0; at + kRecordLength <= data.size(); at += kRecordLength)
    records.push_back(TransactionRecord::Parse(std::string_view(data).substr(at, kRecordLength)));
  return records;
}

// The incomes: a monthly salary of 1000, a deleted one and unscheduled gifts.
inline void SetUpIncomes(State& s) {
  s.Income(1).name = "Salary    ";
  s.Income(1).type = "IM";
  s.Income(1).amount = 1000;
  s.Income(2).name = "<Deleted> ";
  s.Income(2).type = "IM";
  s.Income(3).name = "Gifts     ";
  s.Income(3).type = "IX";
  s.IncomeCount = 3;
  s.ExpendableBalance = 20;
  s.CurrentMonth = 6;
}

struct FormScene {
  // With `accounts` other than 5, that many accounts "Account1", ... with balances 1, 2, ...
  explicit FormScene(void (*form)(Program&), int accounts = 5) : open(form) {
    p.Prepare();
    State& s = p.state();
    for (int i = 1; i <= 39; ++i) {
      s.Account(i).name = std::string(10, ' ');
      s.Account(i).type = "EV";
    }
    if (accounts == 5) {
      const char* names[] = {"Groceries ", "Fun Money ", "Rent      ", "<Deleted> ", "Utilities "};
      const float balances[] = {100, 50, 500, 0, 80};
      for (int i = 1; i <= 5; ++i) {
        s.Account(i).name = names[i - 1];
        s.Account(i).balance = balances[i - 1];
      }
      s.Account(2).type = "EX";
      s.Account(3).type = "EF";
    } else {
      for (int i = 1; i <= accounts; ++i) {
        s.Account(i).name = FitField("Account" + std::to_string(i), 10);
        s.Account(i).balance = static_cast<float>(i);
      }
    }
    s.AccountCount = static_cast<int16_t>(accounts);
    SetUpIncomes(s);
  }

  Outcome Open() {
    return p.Call([&] { open(p.program()); });
  }
  // A field's text followed by Enter.
  void Field(std::string_view text) {
    p.Type(text);
    p.Press(kEnter);
  }
  // A whole entry typed field by field, saved with F10 on the last field.
  void Save(std::initializer_list<std::string_view> fields) {
    for (auto f = fields.begin(); f != fields.end(); ++f) {
      p.Type(*f);
      p.Press(f + 1 == fields.end() ? kF10 : kEnter);
    }
  }
  std::vector<TransactionRecord> Debits() const { return Records(p.ReadFile("debits.dat")); }
  std::vector<TransactionRecord> Credits() const { return Records(p.ReadFile("credits.dat")); }

  void (*open)(Program&);
  ScenarioProgram p;
};

}  // namespace pk::test
