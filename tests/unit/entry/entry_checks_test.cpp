// The entry forms' field checks on their own: what each field becomes, whether it is taken,
// and what the account or income number fills in from the memorized entries.
#include "budget/model/entry_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "basic/text.h"

namespace pk {
namespace {

TEST(EntryChecks, IdNo) {
  const struct {
    const char* typed;
    const char* last_id;
    bool numbered;  // left with F8
    Verdict verdict;
    const char* id;
  } cases[] = {
      {"    ", "", false, Verdict::kTaken, "...."},
      {" 12 ", "", false, Verdict::kTaken, "12  "},  // left-justified
      {"A12 ", "", false, Verdict::kTaken, "A12 "},
      {"1\t2 ", "", false, Verdict::kTaken, "...."},
      {"124 ", "", true, Verdict::kTaken, "...."},  // nothing entered before in this visit
      {"    ", "124 ", true, Verdict::kTaken, "125 "},
      {"77  ", "9999", true, Verdict::kTaken, "0000"},
      {"    ", "....", true, Verdict::kTaken, "...."},
      {"*12 ", "", false, Verdict::kInvalid, "*12 "},
      {"X   ", "", false, Verdict::kInvalid, "X   "},
      {"+1  ", "", false, Verdict::kInvalid, "+1  "},
      {"-1  ", "", false, Verdict::kInvalid, "-1  "},
      {" *1 ", "", false, Verdict::kInvalid, "*1  "},  // checked once justified
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " after " + c.last_id);
    const IdCheck check = CheckIdField(c.typed, c.last_id, c.numbered);
    EXPECT_EQ(check.verdict, c.verdict);
    EXPECT_EQ(check.id, c.id);
  }
}

TEST(EntryChecks, DateAgainstTheBegunMonth) {
  State s;
  s.CurrentMonth = 6;
  s.WorkingDate = "06/10";
  const struct {
    const char* typed;
    Verdict verdict;
    const char* date;
  } cases[] = {
      {"     ", Verdict::kTaken, "06/10"},  // the working date
      {"6/15 ", Verdict::kTaken, "06/15"},    {"06-30", Verdict::kTaken, "06/30"},
      {"7/1  ", Verdict::kNotBegun, "07/01"}, {"5/31 ", Verdict::kClosedOut, "05/31"},
      {"06%10", Verdict::kInvalid, "06%10"},  {"13/01", Verdict::kInvalid, "13/01"},
      {"06/32", Verdict::kInvalid, "06/32"},  {"0615 ", Verdict::kInvalid, "0615 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const DateCheck check = CheckDateField(s, c.typed);
    EXPECT_EQ(check.verdict, c.verdict);
    EXPECT_EQ(check.date, c.date);
  }
  s.CurrentMonth = 0;  // no month begun: every date is of a later month
  EXPECT_EQ(CheckDateField(s, "01/01").verdict, Verdict::kNotBegun);
}

TEST(EntryChecks, Amount) {
  const struct {
    const char* typed;
    Verdict verdict;
  } cases[] = {
      {"9999.99 ", Verdict::kTaken},   {"10000   ", Verdict::kInvalid},
      {"9999.995", Verdict::kInvalid}, {"5%      ", Verdict::kInvalid},
      {"        ", Verdict::kTaken},  // F10 refuses to save it
      {"-5      ", Verdict::kTaken},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckAmountField(c.typed), c.verdict) << c.typed;
}

// An entry's texts at the debit form's widths (a credit's number is one character).
EntryTexts Entry(const char* date, const char* payee, const char* item, const char* amount,
                 const char* number, size_t number_width = 2) {
  EntryTexts e;
  e[EntryField::kId] = "....";
  e[EntryField::kDate] = FitField(date, 5);
  e[EntryField::kPayee] = FitField(payee, 25);
  e[EntryField::kItem] = FitField(item, 18);
  e[EntryField::kAmount] = FitField(amount, 8);
  e[EntryField::kNumber] = FitField(number, number_width);
  return e;
}

// Three accounts (the second deleted) and two incomes (the second deleted), the first of each
// with a memorized entry; slot 0 holds one too, and account 3's is empty.
State Tables() {
  State s;
  s.WorkingDate = "06/10";
  s.AccountCount = 3;
  s.Account(1).name = "Groceries ";
  s.Account(2).name = std::string(kDeletedName);
  s.Account(3).name = "Rent      ";
  s.Account(0).memo.payee = FitField("CORNER SHOP", 25);
  s.Account(0).memo.item = FitField("MILK", 18);
  s.Account(0).memo.amount = 2.5f;
  s.Account(1).memo.payee = FitField("MARKET", 25);
  s.Account(1).memo.item = FitField("FOOD", 18);
  s.Account(1).memo.amount = 85.25f;
  s.IncomeCount = 2;
  s.Income(1).name = "Salary    ";
  s.Income(2).name = std::string(kDeletedName);
  s.Income(0).memo.payee = FitField("AUNT", 25);
  s.Income(0).memo.item = FitField("GIFT", 18);
  s.Income(0).memo.amount = 20;
  s.Income(1).memo.payee = FitField("EMPLOYER", 25);
  s.Income(1).memo.item = FitField("PAY", 18);
  s.Income(1).memo.amount = 1000;
  return s;
}

struct NumberCase {
  const char* what;
  EntryTexts typed;
  Verdict verdict;
  EntryTexts completed;  // when taken
  const char* filled;    // the fields filled in: N(umber) D(ate) P(ayee) I(tem) A(mount)
  int slot;
  bool has_slot;
};

std::string FilledLetters(const FilledFields& filled) {
  std::string letters;
  const std::pair<EntryField, char> names[] = {{EntryField::kNumber, 'N'},
                                               {EntryField::kDate, 'D'},
                                               {EntryField::kPayee, 'P'},
                                               {EntryField::kItem, 'I'},
                                               {EntryField::kAmount, 'A'}};
  for (auto [f, letter] : names)
    if (filled.Has(f)) letters += letter;
  return letters;
}

void ExpectNumberCases(NumberCheck (*check)(const State&, const EntryTexts&),
                       const std::vector<NumberCase>& cases) {
  const State s = Tables();
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.what);
    const NumberCheck result = check(s, c.typed);
    ASSERT_EQ(result.verdict, c.verdict);
    if (c.verdict != Verdict::kTaken) continue;
    EXPECT_EQ(result.entry.text, c.completed.text);
    EXPECT_EQ(FilledLetters(result.filled), c.filled);
    EXPECT_EQ(result.slot, c.slot);
    EXPECT_EQ(result.has_slot, c.has_slot);
  }
}

TEST(EntryChecks, AccountNumberCompletesFromTheMemorizedEntry) {
  const Verdict kTaken = Verdict::kTaken, kInvalid = Verdict::kInvalid;
  const EntryTexts any = Entry("", "", "", "", "");
  ExpectNumberCases(
      CheckAccountField,
      {
          {"the account's memorized entry fills the blank fields and the date",
           Entry("", "", "", "", "1"), kTaken, Entry("06/10", "MARKET", "FOOD", "85.25", "1"),
           "DPIA", 1, true},
          {"typed fields are kept", Entry("06/12", "ACME", "", "3", "1 "), kTaken,
           Entry("06/12", "ACME", "FOOD", "3", "1 "), "I", 1, true},
          {"a blank account with an amount is the Expendable account, completed from slot 0",
           Entry("06/12", "", "", "7", ""), kTaken,
           Entry("06/12", "CORNER SHOP", "MILK", "7", "40"), "NPI", 0, true},
          {"account 40 is taken with fewer accounts and keeps no memorized entry",
           Entry("06/12", "", "", "", "40"), kTaken, Entry("06/12", "", "", "0", "40"), "PIA", 40,
           false},
          {"a blank account without an amount", Entry("06/12", "X", "", "", ""), kInvalid, any, "",
           0, false},
          {"a typed 0", Entry("", "", "", "5", "0"), kInvalid, any, "", 0, false},
          {"a typed 00", Entry("", "", "", "5", "00"), kInvalid, any, "", 0, false},
          {"past the accounts", Entry("", "", "", "5", "4"), kInvalid, any, "", 0, false},
          {"a deleted account", Entry("", "", "", "5", "2"), kInvalid, any, "", 0, false},
      });
}

TEST(EntryChecks, IncomeNumberCompletesFromTheMemorizedEntry) {
  const Verdict kTaken = Verdict::kTaken, kInvalid = Verdict::kInvalid;
  const EntryTexts any = Entry("", "", "", "", "", 1);
  ExpectNumberCases(
      CheckIncomeField,
      {
          {"the income's memorized entry fills the blank fields, not the date",
           Entry("", "", "", "", "1", 1), kTaken, Entry("", "EMPLOYER", "PAY", "1000", "1", 1),
           "PIA", 1, true},
          {"a blank income is taken and completes from slot 0", Entry("06/12", "", "", "", "", 1),
           kTaken, Entry("06/12", "AUNT", "GIFT", "20", "", 1), "PIA", 0, true},
          {"a typed 0", Entry("", "", "", "5", "0", 1), kInvalid, any, "", 0, false},
          {"past the incomes", Entry("", "", "", "5", "3", 1), kInvalid, any, "", 0, false},
          {"a deleted income", Entry("", "", "", "5", "2", 1), kInvalid, any, "", 0, false},
      });
}

// An empty memorized text becomes blanks of the field's width in the slot as it is left,
// so that the memorized entries file is written with them; a typed field leaves it empty.
TEST(EntryChecks, EmptyMemorizedTextsAreLeftAsBlanks) {
  State s = Tables();
  NumberCheck c = CheckAccountField(s, Entry("", "", "ITEM", "5", "3"));
  ASSERT_EQ(c.verdict, Verdict::kTaken);
  EXPECT_EQ(c.memo.payee, std::string(25, ' '));
  EXPECT_EQ(c.memo.item, "");
  EXPECT_EQ(c.entry[EntryField::kPayee], std::string(25, ' '));

  s.Income(1).memo.payee.clear();
  c = CheckIncomeField(s, Entry("", "", "", "5", "1", 1));
  EXPECT_EQ(c.memo.payee, std::string(25, ' '));
  EXPECT_EQ(c.memo.item, FitField("PAY", 18));
}

}  // namespace
}  // namespace pk
