// Golden bytes of the records a month begin and a transfer write into debits.dat, and the
// apportioning of a month's funds.
#include <gtest/gtest.h>

#include "basic/text.h"
#include "budget/balances/transfer_form.h"
#include "budget/books/month_begin.h"
#include "budget/files/transaction_record.h"
#include "budget/model/money_rules.h"

namespace pk {
namespace {

// The 65 bytes PostDebit writes for the texts.
std::string RecordBytes(const DebitFields& f, const std::string& receiving) {
  // The receiving account leads the record and the other account closes it, so the order here
  // differs from that of a plain field list.
  return TransactionRecord{receiving, f.id, f.date, f.payee, f.item, f.amount, f.account}.Bytes();
}

State Household() {
  State s;
  s.Account(1).name = "Rent      ";
  s.Account(5).name = "Groceries ";
  s.Account(12).name = "Car       ";
  s.Account(40).name = "Expendable";
  return s;
}

TEST(MonthBeginRecords, BeginMarker) {
  const DebitPosting marker = BeginMarker(3);
  EXPECT_EQ(RecordBytes(marker.fields, marker.receiving),
            "  -+-+03/01 <<<Begin March>>>        ----------------- 0         ");
  EXPECT_EQ(marker.fields.payee.size(), 25u);
  const DebitPosting december = BeginMarker(12);
  // The first 37 bytes reach to the end of the payee. The longer month name has to use up padding
  // there and not push the later fields along.
  EXPECT_EQ(RecordBytes(december.fields, december.receiving).substr(0, 37),
            "  -+-+12/01 <<<Begin December>>>     ");
}

// The sign of the carried amount picks the marker, "++++" or "----", and a one-digit slot is led
// by a blank, " 5", unlike the "05" of a transfer.
struct NotationCase {
  const char* name;
  int slot;
  float carried;
  const char* bytes;
};

class NotationTest : public ::testing::TestWithParam<NotationCase> {};

// Month 9 is fixed for all cases, hence the 09/01 in each record. The amount field is eight
// characters wide: " 1234.56" just fills it with its sign blank, and a minus sign takes the place
// of that blank.
TEST_P(NotationTest, GoldenBytes) {
  const NotationCase& c = GetParam();
  const DebitPosting notation = PreviousBalanceNotation(Household(), 9, c.slot, c.carried);
  EXPECT_EQ(RecordBytes(notation.fields, notation.receiving), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    MonthBeginRecords, NotationTest,
    ::testing::Values(
        NotationCase{"PositiveBelowTen", 5, 12.5f,
                     " 5++++09/01 <Previous Month Balance> Groceries Account  12.5     "},
        NotationCase{"NegativeTwoDigitSlot", 12, -3.25f,
                     "12----09/01 <Previous Month Balance> Car Account       -3.25     "},
        NotationCase{"Expendable", 40, 1234.56f,
                     "40++++09/01 <Previous Month Balance> Expendable Account 1234.56  "},
        NotationCase{"BelowOneDollar", 1, 0.5f,
                     " 1++++09/01 <Previous Month Balance> Rent Account       .5       "},
        // Five digits before the point do not fit with the sign blank; without it the amount
        // is read back whole.
        NotationCase{"TenThousandOrMoreKeepsEveryDigit", 1, 12345.67f,
                     " 1++++09/01 <Previous Month Balance> Rent Account      12345.67  "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MonthBeginRecords, MonthBeginDate) {
  EXPECT_EQ(MonthBeginDate(1), "01/01");
  EXPECT_EQ(MonthBeginDate(9), "09/01");
  EXPECT_EQ(MonthBeginDate(10), "10/01");
  EXPECT_EQ(MonthBeginDate(12), "12/01");
}

// A notation's key is its slot times 100, so slot 7 gives 700 and slot 40 gives 4000. A remainder,
// as in 4003, marks another kind of entry, and a bare slot number such as 40 is no month begin key
// either.
TEST(MonthBeginRecords, AccountKeysOfTheMonthBeginEntries) {
  EXPECT_EQ(NotationKey(7), 700);
  EXPECT_TRUE(IsMonthBeginKey(kBeginMarkerKey));
  EXPECT_TRUE(IsMonthBeginKey(4000));
  EXPECT_FALSE(IsMonthBeginKey(4003));  // a transfer
  EXPECT_FALSE(IsMonthBeginKey(4099));  // an income surplus
  EXPECT_FALSE(IsMonthBeginKey(40));
}

// Money moves from the account in the last two bytes to the one in the first two: 25 goes from Car
// (12) to Expendable (40). The amount is passed as text already padded to eight characters and
// lands in the record unchanged.
TEST(MonthBeginRecords, Transfer) {
  State s = Household();
  s.WorkingDate = "03/10";
  const DebitFields record = TransferRecord(s, 12, "12", 40, "25      ");
  EXPECT_EQ(RecordBytes(record, ReceivingText(40)),
            "40****03/10 Transfer to \"Expendable\" From \"Car\"        25      12");
  const DebitFields back = TransferRecord(s, 40, "40", 5, "7.5     ");
  EXPECT_EQ(RecordBytes(back, ReceivingText(5)),
            "05****03/10 Transfer to \"Groceries\"  From \"Expendable\" 7.5     40");
}

TEST(MonthBeginRecords, ReceivingText) {
  EXPECT_EQ(ReceivingText(5), "05");
  EXPECT_EQ(ReceivingText(12), "12");
  EXPECT_EQ(ReceivingText(40), "40");
}

// One account type with its budget and the funds it gets for a month. Type "EW" is scaled by 52 /
// 12, so 12 becomes 52 and 120 becomes 520, while "EF" and "EV" add the budget as it stands.
struct FundsCase {
  const char* type;
  float budget;
  double added;  // exactly as double arithmetic gives it
};

class ApportionTest : public ::testing::TestWithParam<FundsCase> {};

TEST_P(ApportionTest, AddsAndTakesBackTheMonthsFunds) {
  const FundsCase& c = GetParam();
  State s;
  s.Account(7).type = c.type;
  s.Account(7).budget = c.budget;
  s.Account(7).balance = 10;
  s.ExpendableAmount = 250.5f;
  s.ExpendableBalance = -20;
  EXPECT_EQ(MonthlyBudget(s.Account(7)), c.added);
  ApportionMonthFunds(s, 1);
  EXPECT_EQ(s.Account(7).balance, static_cast<float>(10 + c.added));
  EXPECT_EQ(s.ExpendableBalance, 230.5f);
  ApportionMonthFunds(s, -1);
  EXPECT_FLOAT_EQ(s.Account(7).balance, 10.0f);
  EXPECT_EQ(s.ExpendableBalance, -20.0f);
}

INSTANTIATE_TEST_SUITE_P(MonthBeginRecords, ApportionTest,
                         ::testing::Values(FundsCase{"EW", 12, 52}, FundsCase{"EW", 120, 520},
                                           FundsCase{"EW", 12.34f,
                                                     static_cast<double>(12.34f) * 52 / 12},
                                           FundsCase{"EF", 100, 100},
                                           FundsCase{"EV", 33.33f, 33.33f}, FundsCase{"EX", 0, 0}));

TEST(MonthBeginRecords, WeeklyFundsAreSummedInDoublePrecision) {
  State s;
  s.Account(1).type = "EW";
  s.Account(1).budget = 12.34f;
  s.Account(1).balance = 1000.01f;
  ApportionMonthFunds(s, 1);
  const float in_double = static_cast<float>(1000.01f + static_cast<double>(12.34f) * 52 / 12);
  EXPECT_EQ(s.Account(1).balance, in_double);
}

}  // namespace
}  // namespace pk
