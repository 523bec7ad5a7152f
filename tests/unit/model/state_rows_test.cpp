// The account and income rows: one checked accessor, error 9 outside the tables.
#include <gtest/gtest.h>

#include <functional>

#include "basic/error.h"
#include "budget/model/state.h"
#include "support/basic_error_number.h"

namespace pk {
namespace {

struct RowCase {
  const char* what;
  std::function<void(State&)> reach;
  int error;  // 0: reached
};

const RowCase kRowCases[] = {
    {"account row 0 (a blank account field's memorized entry)",
     [](State& s) { s.Account(0).memo.payee = "x"; }, 0},
    {"account 40, the Expendable account", [](State& s) { s.Account(kExpendable).balance = 1; }, 0},
    {"account 41", [](State& s) { s.Account(41); }, err::kSubscriptOutOfRange},
    {"account -1", [](State& s) { s.Account(-1); }, err::kSubscriptOutOfRange},
    {"income row 0", [](State& s) { s.Income(0).memo.item = "x"; }, 0},
    {"income 9", [](State& s) { s.Income(kIncomeSlots).amount = 1; }, 0},
    {"income 10", [](State& s) { s.Income(10); }, err::kSubscriptOutOfRange},
    {"income -1", [](State& s) { s.Income(-1); }, err::kSubscriptOutOfRange},
    {"account number 0", [](State&) { CheckedAccountNumber(0); }, err::kSubscriptOutOfRange},
    {"account number 40", [](State&) { CheckedAccountNumber(40); }, 0},
    {"account number 41", [](State&) { CheckedAccountNumber(41); }, err::kSubscriptOutOfRange},
    {"income number 0", [](State&) { CheckedIncomeNumber(0); }, err::kSubscriptOutOfRange},
    {"income number 9", [](State&) { CheckedIncomeNumber(9); }, 0},
    {"income number 10", [](State&) { CheckedIncomeNumber(10); }, err::kSubscriptOutOfRange},
};

TEST(StateRows, OneCheckedAccessorRaisesErrorNineOutsideTheTables) {
  for (const RowCase& c : kRowCases) {
    State s;
    EXPECT_EQ(ErrorNumber([&] { c.reach(s); }), c.error) << c.what;
  }
  // A const state is checked the same way.
  const State s;
  EXPECT_EQ(ErrorNumber([&] { (void)s.Account(41); }), err::kSubscriptOutOfRange);
  EXPECT_EQ(ErrorNumber([&] { (void)s.Income(10); }), err::kSubscriptOutOfRange);
}

TEST(StateRows, TheBalanceColumnIsTakenAndPutBackWithoutTouchingTheRest) {
  State s;
  s.Account(3).name = "Rent      ";
  s.Account(3).balance = 12.5f;
  s.Account(kExpendable).balance = -4;
  const BalanceColumn kept = BalancesOf(s);
  EXPECT_EQ(kept[3], 12.5f);
  EXPECT_EQ(kept[kExpendable], -4);
  s.Account(3).balance = 99;
  s.Account(3).name = "Changed   ";
  SetBalances(s, kept);
  EXPECT_EQ(s.Account(3).balance, 12.5f);
  EXPECT_EQ(s.Account(3).name, "Changed   ");
}

}  // namespace
}  // namespace pk
