// PostDebit and PostCredit: the bytes of every kind of record they write, the balances, the
// month-index entries, and the refusals that must leave every file and balance as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "basic/error.h"
#include "budget/files/file_names.h"
#include "budget/ui/posting_notices.h"
#include "support/test_program.h"

namespace pk {
namespace {

// A 65-byte record from its seven fields, each given at its exact width, so a golden record
// reads field by field.
std::string Record(std::string_view receiving, std::string_view id, std::string_view date,
                   std::string_view payee, std::string_view item, std::string_view amount,
                   std::string_view account) {
  // The seven widths add up to 65: 2 + 4 + 6 + 25 + 18 + 8 + 2. EXPECT_ is used because the fatal
  // ASSERT_ forms cannot stand in a function that returns a value; a field of the wrong width is
  // reported here and the record is still built.
  EXPECT_EQ(receiving.size(), 2u);
  EXPECT_EQ(id.size(), 4u);
  EXPECT_EQ(date.size(), 6u);
  EXPECT_EQ(payee.size(), 25u);
  EXPECT_EQ(item.size(), 18u);
  EXPECT_EQ(amount.size(), 8u);
  EXPECT_EQ(account.size(), 2u);
  std::string bytes;
  // The fields are joined with no separator and no line end, so each has a fixed offset: receiving
  // 0, id 2, date 6, payee 12, item 37, amount 55, account 63.
  for (std::string_view field : {receiving, id, date, payee, item, amount, account}) bytes += field;
  return bytes;
}

// Three accounts (an "EX" one among them), a monthly and an unscheduled income, June begun,
// empty transaction files.
struct Books {
  Books() {
    State& s = t.state();
    for (int i = 1; i <= 39; ++i) s.Account(i).name = std::string(10, ' ');
    s.Account(1).name = "Groceries ";
    s.Account(1).type = "EV";
    s.Account(2).name = "Fun Money ";
    s.Account(2).type = "EX";
    s.Account(3).name = "Rent      ";
    s.Account(3).type = "EF";
    s.Account(40).name = "Expendable";
    s.AccountCount = 3;
    s.Account(1).balance = 100;
    s.Account(2).balance = 50;
    s.Account(3).balance = 500;
    s.ExpendableBalance = 20;
    s.Income(1).name = "Salary    ";
    s.Income(1).type = "IM";
    s.Income(1).amount = 1000;
    s.Income(2).name = "Gifts     ";
    s.Income(2).type = "IX";
    s.Income(2).amount = 0;
    s.IncomeCount = 2;
    s.CurrentMonth = 6;
    t.Write("debits.dat", "");
    t.Write("credits.dat", "");
    t.Write("debits.idx", "0\r\n");
    t.Write("credits.idx", "0\r\n");
  }
  State& s() { return t.state(); }

  // $account.bal as SaveBalances writes it for balances 1..3, the Expendable balance and June.
  static std::string BalancesFile(const std::string& b1, const std::string& b2,
                                  const std::string& b3, const std::string& expendable) {
    std::vector<std::string> lines = {b1, b2, b3};
    lines.resize(39, "0");
    lines.push_back(expendable);
    lines.push_back("6");
    return CrLfFile(lines);
  }

  TestProgram t;
};

// One call of PostDebit on fresh Books. The record is the whole of debits.dat afterwards, and the
// four floats are the balances the call must leave, including those it must not touch.
struct DebitCase {
  const char* what;
  DebitFields fields;
  std::string receiving;
  std::string record;
  std::string account_after;  // the account text after the call
  IndexEntry entry;
  float balance1, balance2, balance3, expendable;
};

TEST(Posting, EachKindOfDebitRecordItsBalanceAndItsIndexEntry) {
  const std::vector<DebitCase> cases = {
      {"check to a budget account",
       {"124 ", "06/15", "ACME HARDWARE", "NAILS", "12.50   ", "1 "},
       "00",
       Record("00", "124 ", "06/15 ", "ACME HARDWARE            ", "NAILS             ", "12.50   ",
              "1 "),
       "1 ",
       {615, 1, 1},
       87.5f,
       50,
       500,
       20},
      {"debit without a number to the Expendable account",
       {"....", "06/02", "CASH", "", "5.255", "40"},
       "00",
       Record("00", "....", "06/02 ", "CASH                     ", "                  ", "5.255   ",
              "40"),
       "40",
       {602, 40, 1},
       100,
       50,
       500,
       14.74f},  // 20 - 5.255 in single precision, rounded to cents
      {"blank account goes to the Expendable account",
       {"....", "06/03", "", "", "7", "  "},
       "00",
       Record("00", "....", "06/03 ", "                         ", "                  ", "7       ",
              "40"),
       "40",
       {603, 40, 1},
       100,
       50,
       500,
       13},
      {"an \"EX\" sub-account charges the Expendable balance",
       {"A12 ", "06/30", "MOVIES", "TICKETS", "9999.99", "2"},
       "00",
       Record("00", "A12 ", "06/30 ", "MOVIES                   ", "TICKETS           ", "9999.99 ",
              "2 "),
       "2",
       {630, 2, 1},
       100,
       50,
       500,
       -9979.99f},
      {"transfer record made by the program moves no money",
       {"****", "06/10", "Transfer", "From Rent", "25", "03"},
       "01",
       Record("01", "****", "06/10 ", "Transfer                 ", "From Rent         ", "25      ",
              "03"),
       "03",
       {610, 103, 1},
       100,
       50,
       500,
       20},
      {"previous-month balance notation keeps a blank account",
       {"----", "06/01", "Balance", "", "12", "  "},
       " 3",
       Record(" 3", "----", "06/01 ", "Balance                  ", "                  ", "12      ",
              "  "),
       "  ",
       {601, 300, 1},
       100,
       50,
       500,
       20},
  };
  for (const DebitCase& c : cases) {
    SCOPED_TRACE(c.what);
    Books fresh;
    DebitFields fields = c.fields;
    EXPECT_TRUE(PostDebit(fresh.t.program, fields, c.receiving));
    EXPECT_EQ(fresh.t.Read("debits.dat"), c.record);
    EXPECT_EQ(fields.account, c.account_after);
    const State& st = fresh.s();
    ASSERT_EQ(st.DebitIndex.count, 1);
    EXPECT_EQ(st.DebitIndex[1], c.entry);
    EXPECT_EQ(st.Account(1).balance, c.balance1);
    EXPECT_EQ(st.Account(2).balance, c.balance2);
    EXPECT_EQ(st.Account(3).balance, c.balance3);
    EXPECT_FLOAT_EQ(st.ExpendableBalance, c.expendable);
    // The index is left for the caller to sort and save.
    EXPECT_EQ(fresh.t.Read("debits.idx"), "0\r\n");
    EXPECT_TRUE(fresh.t.Read("credits.dat").empty());
  }
}

TEST(Posting, NewDebitRecordFollowsTheWholeRecordsOfTheFile) {
  Books b;
  // 650 bytes and a stray 3 bytes: ten whole records, the new one is number 11.
  b.t.Write("debits.dat", std::string(653, 'x'));
  DebitFields fields{"....", "06/15", "", "", "1", "3"};
  PostDebit(b.t.program, fields, "00");
  const std::string data = b.t.Read("debits.dat");
  // 650 + 65 = 715: the record starts at the last whole-record boundary and covers the 3 stray
  // bytes. Appending at the true end of the file would give 718 and put the record out of step
  // with its number.
  ASSERT_EQ(data.size(), 715u);
  EXPECT_EQ(data.substr(650, 2), "00");
  EXPECT_EQ(b.s().DebitIndex[1], (IndexEntry{615, 3, 11}));
}

TEST(Posting, DebitIsAppendedAfterTheEntriesAlreadyInTheIndex) {
  Books b;
  b.s().DebitIndex[1] = {620, 1, 1};
  b.s().DebitIndex.count = 1;
  b.t.Write("debits.dat", std::string(65, ' '));
  DebitFields fields{"....", "06/05", "", "", "1", "3"};
  PostDebit(b.t.program, fields, "00");
  ASSERT_EQ(b.s().DebitIndex.count, 2);
  EXPECT_EQ(b.s().DebitIndex[1], (IndexEntry{620, 1, 1}));
  EXPECT_EQ(b.s().DebitIndex[2], (IndexEntry{605, 3, 2}));
}

// The cases where nothing may be posted: the message is shown and not a byte or balance moves.
struct Refusal {
  const char* what;
  MonthIndexKind kind;  // a debit or a deposit is posted
  std::function<void(Books&)> arrange;
  std::string message;
};

// A check of 12.50 to a blank account, or a deposit of 1050 against the salary's 1000 (which
// needs a notation); true when posted. Whatever was refused keeps its texts.
bool PostOne(Books& b, MonthIndexKind kind) {
  if (kind == MonthIndexKind::kDebits) {
    DebitFields fields{"124 ", "06/15", "ACME", "", "12.50", "  "};
    const bool posted = PostDebit(b.t.program, fields, "00");
    if (!posted) {
      EXPECT_EQ(fields.account, "  ");
    }
    return posted;
  }
  CreditFields fields{"06/15", "EMPLOYER", "PAY", "1050", "1"};
  std::string receiving = "00";
  const bool posted = PostCredit(b.t.program, fields, receiving);
  if (!posted) {
    EXPECT_EQ(receiving, "00");
  }
  return posted;
}

void ExpectNothingChanged(Books& f, const std::map<std::string, std::string>& files_before,
                          const State& before) {
  EXPECT_EQ(f.t.Snapshot(), files_before);
  const State& s = f.s();
  EXPECT_EQ(BalancesOf(s), BalancesOf(before));
  EXPECT_EQ(s.ExpendableBalance, before.ExpendableBalance);
  EXPECT_EQ(s.DebitIndex.count, before.DebitIndex.count);
  EXPECT_EQ(s.CreditIndex.count, before.CreditIndex.count);
  EXPECT_EQ(s.DebitIndex, before.DebitIndex);
  EXPECT_EQ(s.CreditIndex, before.CreditIndex);
}

bool MessageShown(const TestProgram& t, std::string_view text) {
  // With no screen recorded there is no last one to look at, so the answer is false and the
  // caller's expectation fails instead of the test reading past an empty list.
  if (t.console.key_screens().empty()) return false;
  const Screen& shown = t.console.key_screens().back();
  // Only rows 9 to 16 of the last recorded screen are searched, so the same text elsewhere on the
  // screen does not count.
  for (int row = 9; row <= 16; ++row)
    if (shown.Text(row).find(text) != std::string::npos) return true;
  return false;
}

TEST(Posting, EitherKindSavesTheBalancesFile) {
  const struct {
    MonthIndexKind kind;
    std::string balances;
  } cases[] = {{MonthIndexKind::kDebits, Books::BalancesFile("100", "50", "500", "7.5")},
               {MonthIndexKind::kCredits, Books::BalancesFile("100", "50", "500", "70")}};
  for (const auto& c : cases) {
    Books b;
    EXPECT_TRUE(PostOne(b, c.kind));
    EXPECT_EQ(b.t.Read("$account.bal"), c.balances);
  }
}

TEST(Posting, RefusedWithoutChangingAnything) {
  constexpr MonthIndexKind kDebit = MonthIndexKind::kDebits;
  constexpr MonthIndexKind kCredit = MonthIndexKind::kCredits;
  const std::vector<Refusal> refusals = {
      {"debits.dat missing", kDebit, [](Books& f) { f.t.files.Delete("debits.dat"); },
       "DEBITS.DAT file does not exist!"},
      {"the month index is full", kDebit, [](Books& f) { f.s().DebitIndex.count = kDebitCapacity; },
       "The month index is full!"},
      {"record numbers would pass 32767", kDebit,
       [](Books& f) { std::filesystem::resize_file(f.t.Path("debits.dat"), 32767 * 65); },
       "DEBITS.DAT file is full!"},
      {"credits.dat missing", kCredit, [](Books& f) { f.t.files.Delete("credits.dat"); },
       "CREDITS.DAT file does not exist!"},
      {"the credit index is full", kCredit,
       [](Books& f) { f.s().CreditIndex.count = kCreditCapacity; }, "The month index is full!"},
      {"the debit index has no room for the notation", kCredit,
       [](Books& f) { f.s().DebitIndex.count = kDebitCapacity; }, "The month index is full!"},
      {"credit record numbers would pass 32767", kCredit,
       [](Books& f) { std::filesystem::resize_file(f.t.Path("credits.dat"), 32767 * 65); },
       "CREDITS.DAT file is full!"},
      {"notation record numbers would pass 32767", kCredit,
       [](Books& f) { std::filesystem::resize_file(f.t.Path("debits.dat"), 32767 * 65); },
       "DEBITS.DAT file is full!"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    Books f;
    r.arrange(f);
    f.t.console.Press(Plain(key::kEnter));
    const auto files_before = f.t.Snapshot();
    const State before = f.s();
    EXPECT_FALSE(PostOne(f, r.kind));
    EXPECT_TRUE(MessageShown(f.t, r.message));
    ExpectNothingChanged(f, files_before, before);
  }
}

// Account 41 lies one past the Expendable slot, 40. This ends in a BasicError and not in a
// message, and it must be raised before the record, balance or index is touched.
TEST(Posting, DebitToAnAccountPastTheTablesIsAnErrorBeforeAnyChange) {
  Books b;
  const auto files_before = b.t.Snapshot();
  const State before = b.s();
  DebitFields fields{"....", "06/15", "", "", "1", "41"};
  try {
    PostDebit(b.t.program, fields, "00");
    // FAIL leaves the test at once, so the comparison below runs only after an error was really
    // thrown.
    FAIL() << "no error";
  } catch (const BasicError& e) {
    EXPECT_EQ(e.number(), err::kSubscriptOutOfRange);
  }
  ExpectNothingChanged(b, files_before, before);
}

// One call of PostCredit on fresh Books. The notation is the extra record in debits.dat that
// explains the gap between the deposit and the budgeted income; debit_entry stays at its default
// when there is none.
struct CreditCase {
  const char* what;
  CreditFields fields;
  std::string credit_record;
  std::string notation;  // "" when none is written
  std::string receiving_after;
  IndexEntry credit_entry;
  IndexEntry debit_entry;  // of the notation
  float expendable;
};

TEST(Posting, EachKindOfDepositWritesItsRecordsBalanceAndEntries) {
  const std::vector<CreditCase> cases = {
      {"exactly the budgeted amount: the credit record only",
       {"06/15", "EMPLOYER", "PAY", "1000", "1"},
       Record("99", "++++", "06/15 ", "EMPLOYER                 ", "PAY               ", "1000    ",
              "1 "),
       "",
       "99",
       {615, 1, 1},
       {},
       20},
      {"a surplus is added to the Expendable account",
       {"06/15", "EMPLOYER", "PAY", "1050.00", "1"},
       Record("99", "++++", "06/15 ", "EMPLOYER                 ", "PAY               ", "1050.00 ",
              "1 "),
       Record("99", "****", "06/15 ", "Added to \"Expendable\"    ", "From \"Salary\"     ",
              " 50     ", "+ "),
       "99",
       {615, 1, 1},
       {615, 4099, 1},
       70},
      {"a shortfall is a deficit debit of the Expendable account",
       {"06/16", "EMPLOYER", "PAY", "950", "1"},
       Record("99", "++++", "06/16 ", "EMPLOYER                 ", "PAY               ", "950     ",
              "1 "),
       Record("00", "****", "06/16 ", "\"Salary\" Deficit         ", "Debit             ",
              " 50     ", "40"),
       "00",
       {616, 1, 1},
       {616, 40, 1},
       -30},
      {"an unscheduled income adds its whole amount",
       {"06/20", "AUNT MAY", "BIRTHDAY", "25.5", "2"},
       Record("99", "++++", "06/20 ", "AUNT MAY                 ", "BIRTHDAY          ", "25.5    ",
              "2 "),
       Record("99", "****", "06/20 ", "Added to \"Expendable\"    ", "From \"Gifts\"      ",
              " 25.5   ", "+ "),
       "99",
       {620, 2, 1},
       {620, 4099, 1},
       45.5f},
      {"the difference is written in whole cents",
       {"06/21", "", "", "950.1", "1"},
       Record("99", "++++", "06/21 ", "                         ", "                  ", "950.1   ",
              "1 "),
       // 950.1 - 1000 in single precision is -49.90002, whose plain text does not fit.
       Record("00", "****", "06/21 ", "\"Salary\" Deficit         ", "Debit             ",
              " 49.9   ", "40"),
       "00",
       {621, 1, 1},
       {621, 40, 1},
       -29.9f},
      {"a surplus of ten cents is not cut from an exponent form",
       {"06/22", "", "", "1000.1", "1"},
       Record("99", "++++", "06/22 ", "                         ", "                  ", "1000.1  ",
              "1 "),
       // The raw difference 9.997559E-02, cut to 8 bytes, would read as 9.99755 dollars.
       Record("99", "****", "06/22 ", "Added to \"Expendable\"    ", "From \"Salary\"     ",
              " .1     ", "+ "),
       "99",
       {622, 1, 1},
       {622, 4099, 1},
       20.1f},
  };
  for (const CreditCase& c : cases) {
    SCOPED_TRACE(c.what);
    Books f;
    CreditFields fields = c.fields;
    std::string receiving = "00";
    EXPECT_TRUE(PostCredit(f.t.program, fields, receiving));
    EXPECT_EQ(f.t.Read("credits.dat"), c.credit_record);
    EXPECT_EQ(f.t.Read("debits.dat"), c.notation);
    EXPECT_EQ(receiving, c.receiving_after);
    const State& st = f.s();
    ASSERT_EQ(st.CreditIndex.count, 1);
    EXPECT_EQ(st.CreditIndex[1], c.credit_entry);
    EXPECT_FLOAT_EQ(st.ExpendableBalance, c.expendable);
    EXPECT_EQ(st.Account(1).balance, 100);  // only the Expendable balance moves
    EXPECT_EQ(st.Account(2).balance, 50);
    if (c.notation.empty()) {
      EXPECT_EQ(st.DebitIndex.count, 0);
      EXPECT_EQ(f.t.Read("debits.idx"), "0\r\n");
    } else {
      // The debit index is sorted and saved at once; the credit index is left to the caller.
      ASSERT_EQ(st.DebitIndex.count, 1);
      EXPECT_EQ(st.DebitIndex[1], c.debit_entry);
      EXPECT_EQ(f.t.Read("debits.idx"), CrLfFile({"1", std::to_string(c.debit_entry.date_key),
                                                  std::to_string(c.debit_entry.account_key), "1"}));
    }
    EXPECT_EQ(f.t.Read("credits.idx"), "0\r\n");
  }
}

TEST(Posting, NotationJoinsTheDebitIndexInDateOrder) {
  Books b;
  b.t.Write("debits.dat", std::string(2 * 65, ' '));
  b.s().DebitIndex[1] = {620, 1, 1};
  b.s().DebitIndex[2] = {625, 3, 2};
  b.s().DebitIndex.count = 2;
  b.t.Write("credits.dat", std::string(65, ' '));
  b.s().CreditIndex[1] = {601, 1, 1};
  b.s().CreditIndex.count = 1;
  CreditFields fields{"06/05", "", "", "1100", "1"};
  std::string receiving = "00";
  PostCredit(b.t.program, fields, receiving);
  EXPECT_EQ(b.t.Read("debits.idx"),
            CrLfFile({"3", "605", "4099", "3", "620", "1", "1", "625", "3", "2"}));
  EXPECT_EQ(b.t.Read("debits.dat").size(), 3u * 65);
  EXPECT_EQ(b.s().CreditIndex[2], (IndexEntry{605, 1, 2}));
}

TEST(Posting, NotationCreatesAMissingDebitsFile) {
  Books b;
  b.t.files.Delete("debits.dat");
  // 1001 - 1000 leaves a surplus of 1, which forces a notation. PostDebit refuses when debits.dat
  // is missing, but here the file is created and holds that single 65-byte record.
  CreditFields fields{"06/15", "", "", "1001", "1"};
  std::string receiving = "00";
  EXPECT_TRUE(PostCredit(b.t.program, fields, receiving));
  EXPECT_EQ(b.t.Read("debits.dat").size(), 65u);
}

TEST(Posting, DepositWithoutNotationNeedsNoRoomInTheDebitIndex) {
  Books b;
  b.s().DebitIndex.count = kDebitCapacity;
  CreditFields fields{"06/15", "", "", "1000", "1"};
  std::string receiving = "00";
  EXPECT_TRUE(PostCredit(b.t.program, fields, receiving));
  EXPECT_EQ(b.s().CreditIndex.count, 1);
  EXPECT_EQ(b.s().DebitIndex.count, kDebitCapacity);
}

}  // namespace
}  // namespace pk
