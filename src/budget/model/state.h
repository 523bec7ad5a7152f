// The program-wide tables and flags of the budget program, indexed from 1 as the program
// numbers accounts, incomes and index entries (slot 0 unused unless noted).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "budget/model/month_index.h"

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

struct State {
  // Accounts.
  std::array<std::string, kAccountSlots + 1> AccountName{};  // 10 characters
  std::array<std::string, kAccountSlots + 1> AccountType{};  // 2 characters
  std::array<float, kAccountSlots + 1> AccountBudget{};
  int16_t AccountCount = 0;
  float ExpendableAmount = 0;

  // Incomes.
  std::array<std::string, kIncomeSlots + 1> IncomeName{};
  std::array<std::string, kIncomeSlots + 1> IncomeType{};
  std::array<float, kIncomeSlots + 1> IncomeAmount{};
  std::array<float, kIncomeSlots + 1> IncomeMonthly{};
  int16_t IncomeCount = 0;
  float MonthlyIncome = 0;

  // Balances and month.
  std::array<float, kAccountSlots + 1> Balance{};
  float ExpendableBalance = 0;
  std::array<float, kAccountSlots + 1> CarriedBalance{};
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

  // Memorized entries; slot 0 lives in memory only.
  std::array<std::string, kAccountSlots> MemoPayee{};  // 0..39
  std::array<std::string, kAccountSlots> MemoItem{};
  std::array<float, kAccountSlots> MemoAmount{};
  std::array<std::string, kIncomeSlots + 1> MemoFrom{};  // 0..9
  std::array<std::string, kIncomeSlots + 1> MemoCreditItem{};
  std::array<float, kIncomeSlots + 1> MemoCreditAmount{};
};

}  // namespace pk
