// The program-wide tables and flags of the budget program. Accounts and incomes are rows,
// numbered as the program numbers them (from 1; row 0 holds only the memory-only memorized
// entry of a blank account or income field) and reached through one checked accessor.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "basic/error.h"
#include "budget/model/month_index.h"
#include "budget/model/types.h"

namespace pk {

constexpr int kAccountSlots = 40;              // 1..39 configurable, 40 the Expendable account
constexpr int kExpendable = 40;                // the Expendable account's number
constexpr const char* kExpendableText = "40";  // the same as an account field holds it
constexpr int kIncomeSlots = 9;

// The name an account or income keeps once the user has deleted it.
constexpr std::string_view kDeletedName = "<Deleted> ";
inline bool IsDeleted(std::string_view name) {
  return name == kDeletedName;
}

// The account key of an income surplus added to the Expendable account (a "+" notation).
constexpr int16_t kSurplusKey = 4099;

// The entry F6 memorized for an account or an income, which completes the blank fields of the
// next entry to it.
struct MemorizedEntry {
  std::string payee;  // the payee, or an income's payer (the "From" field)
  std::string item;
  float amount = 0;
  bool operator==(const MemorizedEntry&) const = default;
};

// An account: 1..39 configurable, 40 the Expendable account.
struct AccountRow {
  std::string name;           // 10 characters; ten blanks a free slot, kDeletedName a deleted one
  std::string type;           // 2 characters, as $config.dat holds them; Type() says what they mean
  float budget = 0;           // per period of the type; account 40's is a copy of ExpendableAmount
  float balance = 0;          // account 40's is a working copy of ExpendableBalance
  float carried_balance = 0;  // as it stood when the current month was begun
  MemorizedEntry memo;        // accounts 0..39; the Expendable account has none
  AccountType Type() const { return AccountTypeOf(type); }
  void SetType(AccountType t) { type = LettersOf(t); }
  bool operator==(const AccountRow&) const = default;
};

// An income, 1..9.
struct IncomeRow {
  std::string name;     // 10 characters
  std::string type;     // 2 characters, as $config.dat holds them; Type() says what they mean
  float amount = 0;     // per payment
  float monthly = 0;    // its monthly equivalent, not stored
  MemorizedEntry memo;  // incomes 0..9
  IncomeType Type() const { return IncomeTypeOf(type); }
  void SetType(IncomeType t) { type = LettersOf(t); }
  bool operator==(const IncomeRow&) const = default;
};

using AccountRows = std::array<AccountRow, kAccountSlots + 1>;  // 0..40
using IncomeRows = std::array<IncomeRow, kIncomeSlots + 1>;     // 0..9
using BalanceColumn = std::array<float, kAccountSlots + 1>;     // the balances of rows 0..40

struct State {
  // The account and income rows 0..kAccountSlots and 0..kIncomeSlots; any other number
  // raises error 9 (subscript out of range), as the program's tables always have.
  AccountRow& Account(int n) { return accounts_[Row(n, kAccountSlots)]; }
  const AccountRow& Account(int n) const { return accounts_[Row(n, kAccountSlots)]; }
  IncomeRow& Income(int n) { return incomes_[Row(n, kIncomeSlots)]; }
  const IncomeRow& Income(int n) const { return incomes_[Row(n, kIncomeSlots)]; }
  // All the rows, for a copy kept to be put back and for comparing tables whole.
  AccountRows& Accounts() { return accounts_; }
  const AccountRows& Accounts() const { return accounts_; }
  IncomeRows& Incomes() { return incomes_; }
  const IncomeRows& Incomes() const { return incomes_; }

  int16_t AccountCount = 0;
  float ExpendableAmount = 0;
  int16_t IncomeCount = 0;
  float MonthlyIncome = 0;

  // Balances and month.
  float ExpendableBalance = 0;
  int16_t CurrentMonth = 0;
  std::string WorkingDate = "01/01";  // MM/DD
  std::string StartDate = "01/01";    // MM/DD
  int16_t AccountPage = 1;

  // Display and machine facts.
  int16_t DisplayMode = 2;
  int16_t StartDrive = 67;
  int16_t CpuClass = 3;
  std::string VersionMark = "3.0";

  // Colour scheme, filled by SetColorScheme; platform/color_slots.h names the slots.
  std::array<int, 7> ColorA{};
  std::array<int, 6> ColorB{};
  std::array<int, 3> ColorC{};
  std::array<int, 10> BoxAttr{};

  // Month indexes (their counts are DebitIndex.count and CreditIndex.count).
  MonthIndex DebitIndex{MonthIndexKind::kDebits};
  MonthIndex CreditIndex{MonthIndexKind::kCredits};
  MonthIndex& Index(MonthIndexKind kind) {
    return kind == MonthIndexKind::kDebits ? DebitIndex : CreditIndex;
  }
  const MonthIndex& Index(MonthIndexKind kind) const {
    return kind == MonthIndexKind::kDebits ? DebitIndex : CreditIndex;
  }

 private:
  static size_t Row(int n, int last) {
    if (n < 0 || n > last) throw BasicError(err::kSubscriptOutOfRange, "row " + std::to_string(n));
    return static_cast<size_t>(n);
  }

  AccountRows accounts_{};
  IncomeRows incomes_{};
};

// An account number 1..kAccountSlots or an income number 1..kIncomeSlots, as the books take
// them (row 0 is no account); any other raises error 9.
int CheckedAccountNumber(int account);
int CheckedIncomeNumber(int income);

// The balance column of rows 0..40, kept to be put back when a screen's changes are dropped.
BalanceColumn BalancesOf(const State& state);
void SetBalances(State& state, const BalanceColumn& balances);

}  // namespace pk
