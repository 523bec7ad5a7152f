// A small household for the balances screen scenarios: five accounts of every type, an
// Expendable budget, balances of both signs, saved to the files so that the files and memory
// agree before the screen opens.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "basic/text.h"
#include "budget/balances/balances_menu.h"
#include "budget/files/balances_file.h"
#include "budget/files/config_file.h"
#include "support/harness.h"

namespace pk::test {

inline const Key kEnterKey = Plain(key::kEnter);
inline const Key kEscKey = Plain(key::kEsc);
inline const Key kDownKey = Extended(key::kDown);
inline const Key kUpKey = Extended(key::kUp);
inline const Key kF2Key = Extended(key::kF2);
inline const Key kBlankToEnd = Extended(key::kCtrlEnd);

struct HouseholdAccount {
  std::string name;
  std::string type;
  float budget;
  float balance;
};

// 1 Rent EF 100 (10.00), 2 Groceries EW 12 (0), 3 Car EV 50 (80.00), 4 Pocket EX (0),
// 5 Savings EF 20 (-15.50); Expendable amount 300, Expendable balance 42.50.
inline const std::vector<HouseholdAccount> kHousehold = {{"Rent", "EF", 100, 10},
                                                         {"Groceries", "EW", 12, 0},
                                                         {"Car", "EV", 50, 80},
                                                         {"Pocket", "EX", 0, 0},
                                                         {"Savings", "EF", 20, -15.5f}};

// Loads a fresh program, puts the household (or `accounts`) in and saves configuration and
// balances with `current_month` begun.
inline void SetUpHousehold(ScenarioProgram& p, int current_month,
                           const std::vector<HouseholdAccount>& accounts = kHousehold) {
  p.Prepare();
  State& s = p.state();
  for (int i = 1; i < kAccountSlots; ++i) {
    s.Account(i).name = std::string(10, ' ');
    s.Account(i).type = "EV";
    s.Account(i).budget = 0;
    s.Account(i).balance = 0;
  }
  for (size_t i = 0; i < accounts.size(); ++i) {
    const HouseholdAccount& a = accounts[i];
    s.Account(i + 1).name = FitField(a.name, 10);
    s.Account(i + 1).type = a.type;
    s.Account(i + 1).budget = a.budget;
    s.Account(i + 1).balance = a.balance;
  }
  s.AccountCount = static_cast<int16_t>(accounts.size());
  s.ExpendableAmount = 300;
  s.ExpendableBalance = 42.5f;
  s.CurrentMonth = static_cast<int16_t>(current_month);
  SaveConfig(p.program().files, p.program().state);
  SaveBalances(p.program().files, p.program().state);
}

// The household with two incomes: 1 Salary, monthly, 1000.00 a payment (the monthly income);
// 2 Gifts, unscheduled.
inline void SetUpHouseholdWithIncomes(ScenarioProgram& p, int current_month) {
  SetUpHousehold(p, current_month);
  State& s = p.state();
  s.Income(1).name = "Salary    ";
  s.Income(1).type = "IM";
  s.Income(1).amount = 1000;
  s.Income(2).name = "Gifts     ";
  s.Income(2).type = "IX";
  s.IncomeCount = 2;
  s.MonthlyIncome = 1000;
  SaveConfig(p.program().files, p.program().state);
}

// n accounts named "Acct 1".."Acct n", all EV with budget 0 and balance 0.
inline std::vector<HouseholdAccount> NumberedAccounts(int n) {
  std::vector<HouseholdAccount> accounts;
  for (int i = 1; i <= n; ++i) accounts.push_back({"Acct " + std::to_string(i), "EV", 0, 0});
  return accounts;
}

inline Outcome OpenBalances(ScenarioProgram& p) {
  return p.Call([&] { AccountBalances(p.program()); });
}

// Every file of the working folder with its bytes.
inline std::map<std::string, std::string> FolderBytes(const ScenarioProgram& p) {
  std::map<std::string, std::string> files;
  for (const auto& name : p.FileNames()) files[name] = p.ReadFile(name);
  return files;
}

// The 65-byte records of debits.dat.
inline std::vector<std::string> DebitRecords(const ScenarioProgram& p) {
  const std::string bytes = p.ReadFile("debits.dat");
  std::vector<std::string> records;
  for (size_t at = 0; at + 65 <= bytes.size(); at += 65) records.push_back(bytes.substr(at, 65));
  return records;
}

// Lines joined into a CR LF text file.
inline std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

// The fields of an entry form typed in turn, each ended by Enter, then F10 to post the entry.
inline void TypeEntry(ScenarioProgram& p, std::initializer_list<std::string_view> fields) {
  for (std::string_view text : fields) {
    p.Type(text);
    p.Press(kEnterKey);
  }
  p.Press(Extended(key::kF10));
}

// The keys of one transfer: the date as typed (empty: the working date), amount, From, To.
inline void TypeTransfer(ScenarioProgram& p, const std::string& date, const std::string& amount,
                         const std::string& from, const std::string& to) {
  p.Type("t");
  p.Type(date);
  p.Press(kEnterKey);
  p.Type(amount);
  p.Press(kEnterKey);
  p.Type(from);
  p.Press(kEnterKey);
  p.Type(to);
  p.Press(kEnterKey);
}

}  // namespace pk::test
