// Correcting and removing debits from the transaction browser: the line choice, the
// protection of program-made and closed-month entries, the override key, the field checks,
// and the records, balances and month index written.
#include "budget/lists/debit_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basic/error.h"
#include "budget/lists/list_line.h"
#include "budget/lists/list_window.h"
#include "platform/color_slots.h"
#include "scenarios/lists/edit_scene.h"

namespace pk::test {
namespace {

// A 65-byte record written out field by field.
std::string RecordBytes(const std::string& receiving, const std::string& id,
                        const std::string& date, const std::string& payee, const std::string& item,
                        const std::string& amount, const std::string& account) {
  // The widths add up to 2 + 4 + 6 + 25 + 18 + 8 + 2 = 65, the length of a record; a field cut or
  // padded to another width would shift those after it.
  return FitField(receiving, 2) + FitField(id, 4) + FitField(date, 6) + FitField(payee, 25) +
         FitField(item, 18) + FitField(amount, 8) + FitField(account, 2);
}

using EditScene = DebitEditScene;

// The balances file line by line (1-39 accounts, 40 Expendable, 41 the month).
std::vector<std::string> BalanceLines(const ListScene& l) {
  // Line n of the file ends up at n - 1: account 3 is at(2), Expendable is at(39). Each line, the
  // last one too, must end in CR LF, as the loop steps on from there.
  std::vector<std::string> lines;
  const std::string data = l.p.ReadFile(kBalancesFile);
  for (size_t at = 0; at < data.size();) {
    const size_t end = data.find("\r\n", at);
    lines.push_back(data.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

TEST(DebitEdit, ChangingTheAmountGivesTheOldAmountBackAndChargesTheNewOne) {
  EditScene d;
  d.Pick(kRent);
  d.Press(kEnterKey);
  d.Retype(5, "45");
  d.Press({kF10Key, kEscKey});
  ASSERT_EQ(d.Browse(), Outcome::kReturned);
  // Account 3 gets 50.00 back and is charged 45.00.
  EXPECT_FLOAT_EQ(d.state().Account(3).balance, 505);
  EXPECT_EQ(BalanceLines(d).at(2), "505");
  EXPECT_FLOAT_EQ(d.state().ExpendableBalance, 20);
  EXPECT_EQ(d.p.ReadFile(kDebitsFile).substr(0, kRecordLength),
            "00101 06/10 LANDLORD                 JUNE RENT         45      3 ");
  const IndexEntry* entry = d.EntryOf(kRent);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->date_key, 610);
  EXPECT_EQ(entry->account_key, 3);
  EXPECT_EQ(d.state().DebitIndex.count, 8);
  EXPECT_NE(d.p.ReadFile(kDebitIndexFile).find("\r\n610\r\n3\r\n1\r\n"), std::string::npos);
}

TEST(DebitEdit, MoneyMovesFromTheOldAccountToTheNewOne) {
  struct Case {
    const char* what;
    int record;
    std::vector<std::pair<int, std::string>> fields;  // field number and the text typed
    float b1, b2, b3, expendable;
  };
  // Before: 1: 100, 2 ("EX"): 50, 3: 500, Expendable 20.
  const std::vector<Case> cases = {
      {"amount down", kRent, {{5, "45"}}, 100, 50, 505, 20},
      {"amount up, cents kept", kRent, {{5, "50.01"}}, 100, 50, 499.99f, 20},
      {"to an EX account: the Expendable balance is charged", kRent, {{6, "2"}}, 100, 50, 550, -30},
      {"to the Expendable account", kRent, {{6, "40"}}, 100, 50, 550, -30},
      {"account left blank becomes 40", kRent, {{6, ""}}, 100, 50, 550, -30},
      {"to another account with a new amount", kRent, {{5, "60"}, {6, "1"}}, 40, 50, 550, 20},
      {"an EX debit: the Expendable balance moves", kCinema, {{5, "25"}}, 100, 50, 500, 15},
      {"from an EX account to account 1", kCinema, {{6, "1"}}, 80, 50, 500, 40},
      {"only the texts: no money moves", kRent, {{3, "LANDLADY"}}, 100, 50, 500, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditScene d;
    d.Pick(c.record);
    d.Press(kEnterKey);
    int at = 1;
    for (const auto& [field, text] : c.fields) {
      for (; at < field; ++at) d.Press(kEnterKey);
      d.Press(kCtrlEndKey);
      d.Type(text);
    }
    d.Press({kF10Key, kEscKey});
    ASSERT_EQ(d.Browse(), Outcome::kReturned);
    const State& s = d.state();
    EXPECT_FLOAT_EQ(s.Account(1).balance, c.b1);
    EXPECT_FLOAT_EQ(s.Account(2).balance, c.b2);
    EXPECT_FLOAT_EQ(s.Account(3).balance, c.b3);
    EXPECT_FLOAT_EQ(s.ExpendableBalance, c.expendable);
    EXPECT_EQ(BalanceLines(d).at(39), PlainTextBare(c.expendable));
  }
}

TEST(DebitEdit, RemovingAnExDebitGivesItsAmountBackToTheExpendableBalance) {
  EditScene d;
  d.Pick(kCinema);
  d.Press({kDelKey, Plain('y'), Plain('Y'), kEscKey});
  ASSERT_EQ(d.Browse(), Outcome::kReturned);
  EXPECT_FLOAT_EQ(d.state().ExpendableBalance, 40);
  EXPECT_FLOAT_EQ(d.state().Account(2).balance, 50);
  EXPECT_EQ(BalanceLines(d).at(39), "40");
  // The record keeps its place, marked removed, with its old date in the payee field.
  EXPECT_EQ(d.p.ReadFile(kDebitsFile).substr(kRecordLength, kRecordLength),
            "00XXXX12/32 06/11                    D E L E A T E D           40");
  EXPECT_EQ(d.state().DebitIndex.count, 7);
  EXPECT_EQ(d.EntryOf(kCinema), nullptr);
  for (int e = 1; e <= 7; ++e) EXPECT_LT(d.state().DebitIndex[e].date_key, 1232);
  const std::string idx = d.p.ReadFile(kDebitIndexFile);
  EXPECT_EQ(idx.substr(0, 3), "7\r\n");
  EXPECT_EQ(idx.find("\r\n2\r\n"), std::string::npos);  // no entry points at record 2
  EXPECT_EQ(d.Debits().size(), 8u);
}

TEST(DebitEdit, RemovingADebitCreditsItsAccount) {
  EditScene d;
  d.Pick(kRent);
  d.Press({kDelKey, Plain('Y'), Plain('y'), kEscKey});
  ASSERT_EQ(d.Browse(), Outcome::kReturned);
  EXPECT_FLOAT_EQ(d.state().Account(3).balance, 550);
  EXPECT_FLOAT_EQ(d.state().ExpendableBalance, 20);
  EXPECT_EQ(d.p.ReadFile(kDebitsFile).substr(0, kRecordLength),
            RecordBytes("00", "XXXX", "12/32 ", "06/10 ", "D E L E A T E D", "", "40"));
}

TEST(DebitEdit, TheRemovalWarningAndItsDoubleConfirmation) {
  EditScene d;
  d.Pick(kRent);  // row 11: the box goes below it
  // The keys end at the second question, so the last picture is that question and the one before
  // it the first warning.
  d.Press({kDelKey, Plain('y')});
  d.Browse();
  const Screen& warning = d.console.screens.at(d.console.screens.size() - 2);
  ExpectGolden("lists/debit_removal_warning.txt", ScreenText(warning));
  EXPECT_EQ(warning.Text(14, 22, 59), "You have elected to remove this Debit.");
  EXPECT_EQ(warning.Text(16, 22, 46), "account will be credited.");
  EXPECT_TRUE(IsBlank(warning.Text(17, 18, 62)));
  EXPECT_EQ(warning.Text(18, 26, 55), "Do you wish to continue (y/N)?");
  const State& s = d.state();
  EXPECT_EQ(warning.At(13, 17).attr, s.BoxAttr[box_attr::kAlert]);
  // A text-mode attribute is the foreground plus 16 times the background.
  EXPECT_EQ(warning.At(14, 22).attr,
            s.ColorC[color_c::kBright] + 16 * s.ColorA[color_a::kWarningBack]);
  // The second question is written over the first with blanks on both sides; without them the ends
  // of the longer first question would remain.
  EXPECT_EQ(d.console.screens.back().Text(18, 26, 56), "     Are You Sure (y/N)?       ");
}

TEST(DebitEdit, TheWarningGoesAboveALowRow) {
  EditScene d;
  d.Pick(kTransfer);  // row 13
  // The script ends at the first question, so the last picture is the warning. For Rent on row 11
  // the box has its text from row 14 down; for row 13 it stands above, with text on rows 7 to 11,
  // clear of the chosen line.
  d.Press({kCtrlF11Key, kDelKey});
  d.Browse();
  const Screen& warning = d.console.screens.back();
  EXPECT_EQ(warning.Text(7, 22, 59), "You have elected to remove this Debit.");
  EXPECT_EQ(warning.Text(9, 22, 52), "account will  NOT  be credited.");
  EXPECT_EQ(warning.Text(10, 18, 62), "------<Delete Inhibit Override Active!>------");
  EXPECT_EQ(warning.Text(11, 26, 55), "Do you wish to continue (y/N)?");
}

TEST(DebitEdit, TheOverrideRemovesAProgramEntryWithoutMovingMoney) {
  EditScene d;
  const std::string balances = d.p.ReadFile(kBalancesFile);
  d.Press(kF5Key);
  d.Press(kCtrlF11Key);  // pressed before the line is chosen; nothing shows
  for (int i = d.state().DebitIndex.count + 5; i > d.RowOf(kTransfer); --i) d.Press(kUpKey);
  d.Press({kDelKey, Plain('y'), Plain('y'), kEscKey});
  ASSERT_EQ(d.Browse(), Outcome::kReturned);
  EXPECT_EQ(d.p.ReadFile(kBalancesFile), balances);
  EXPECT_FLOAT_EQ(d.state().Account(3).balance, 500);
  EXPECT_FLOAT_EQ(d.state().Account(1).balance, 100);
  EXPECT_EQ(d.state().DebitIndex.count, 7);
  EXPECT_EQ(d.EntryOf(kTransfer), nullptr);
  EXPECT_EQ(d.p.ReadFile(kDebitsFile).substr(2 * kRecordLength, kRecordLength),
            RecordBytes("00", "XXXX", "12/32 ", "06/12 ", "D E L E A T E D", "", "40"));
}

TEST(DebitEdit, UnderTheOverrideAProgramEntryIsSavedOnlyUnderANewIdAndMovesNoMoney) {
  EditScene d;
  const std::string balances = d.p.ReadFile(kBalancesFile);
  d.Pick(kTransfer);
  d.Press({kCtrlF11Key, kEnterKey});
  d.Press(kEnterKey);  // "****" is refused
  d.Press(kEnterKey);  // the notice; the field is now blank
  d.Type("T1");
  d.Press(kEnterKey);
  for (int f = 2; f < 5; ++f) d.Press(kEnterKey);
  d.Press(kCtrlEndKey);
  d.Type("8");
  d.Press({kF10Key, kEscKey});
  ASSERT_EQ(d.Browse(), Outcome::kReturned);
  // Later pictures replace earlier ones, so `form` ends as the last that shows the override text.
  // It points into the list of screens, which must not grow while it is in use.
  const Screen* form = nullptr;
  for (const Screen& screen : d.console.screens)
    if (ScreenShows(screen, "OVERRIDE ACTIVE!")) form = &screen;
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Text(16, 63, 74), "EDIT INHIBIT");
  EXPECT_EQ(form->Text(17, 61, 76), "OVERRIDE ACTIVE!");
  EXPECT_TRUE(d.ShowedAtSomeKey("Invalid Data Entry!"));
  EXPECT_EQ(d.p.ReadFile(kBalancesFile), balances);
  // The record loses its receiving account; the entry its receiving part.
  EXPECT_EQ(
      d.p.ReadFile(kDebitsFile).substr(2 * kRecordLength, kRecordLength),
      RecordBytes("00", "T1", "06/12 ", "Transfer to \"Groceries\"", "From \"Rent\"", "8", "3"));
  EXPECT_EQ(d.EntryOf(kTransfer)->account_key, 3);
}

TEST(DebitEdit, UnderTheOverrideAClosedMonthEntryKeepsItsMonth) {
  EditScene d;
  d.Pick(kMayCheck);
  d.Press({kCtrlF11Key, kEnterKey, kEnterKey, kCtrlEndKey});
  d.Type("6/1");
  d.Press({kEnterKey, kEnterKey, kCtrlEndKey});  // refused; the message
  d.Type("5/30");
  d.Press({kF10Key, kEscKey});
  ASSERT_EQ(d.Browse(), Outcome::kReturned);
  EXPECT_TRUE(d.ShowedAtSomeKey("The month cannot be changed!"));
  EXPECT_EQ(d.p.ReadFile(kDebitsFile).substr(7 * kRecordLength, 12), "00099 05/30 ");
  EXPECT_EQ(d.EntryOf(kMayCheck)->date_key, 530);
  EXPECT_FLOAT_EQ(d.state().Account(1).balance, 100);  // the override moves no money
}

TEST(DebitEdit, ABlankDateIsRefusedWhenTheWorkingDateLiesInAnotherMonth) {
  EditScene d;
  d.state().WorkingDate = "07/02";
  d.Pick(kRent);
  // The blank field takes 07/02, which is not June, and is refused when Enter leaves it; the last
  // Enter answers the message.
  d.Press({kEnterKey, kEnterKey, kCtrlEndKey, kEnterKey, kEnterKey});
  d.Browse();
  EXPECT_TRUE(d.ShowedAtSomeKey("The month cannot be changed!"));
  EXPECT_EQ(d.console.pauses.size(), 1u);  // the one-second pause before the message
}

TEST(DebitEdit, ATypedDateDoesNotBecomeTheWorkingDate) {
  EditScene d;
  d.Pick(kRent);
  d.Press({kEnterKey, kEnterKey, kCtrlEndKey});
  d.Type("6/20");
  d.Press({kF10Key, kEscKey});
  ASSERT_EQ(d.Browse(), Outcome::kReturned);
  EXPECT_EQ(d.state().WorkingDate, "06/15");
  // 06/20 gives 620, now the highest key, so Rent moves from entry 6 to entry 8.
  EXPECT_EQ(d.EntryOf(kRent)->date_key, 620);
  // The index is sorted again: the entry now follows the cinema of 06/11 and the transfer.
  EXPECT_EQ(d.state().DebitIndex[8].record, kRent);
}

TEST(DebitEdit, TheEditFormShowsTheEntry) {
  EditScene d;
  d.Pick(kRent);
  d.Press(kEnterKey);
  d.Browse();
  const Screen& form = d.console.screens.back();
  ExpectGolden("lists/debit_edit_form.txt", ScreenText(form));
  ExpectGolden("lists/debit_edit_form.attr", ScreenAttrs(form));
  EXPECT_EQ(form.Text(15, 52, 59), "$  50.00");
  EXPECT_EQ(form.cursor_row(), 7);
  EXPECT_EQ(form.cursor_col(), 52);
}

TEST(DebitEdit, TheLineChoiceStartsOnTheLastLineAndWraps) {
  EditScene d;  // 8 entries: rows 6 to 13
  d.Press({kF5Key, kDownKey, kUpKey, kUpKey});
  d.Browse();
  const State& s = d.state();
  const int highlight = s.ColorA[color_a::kSelectedText] + 16 * s.ColorB[color_b::kSelectedBack];
  const int normal = s.ColorC[color_c::kWarning] + 16 * s.ColorA[color_a::kDesktop];
  const auto& screens = d.console.screens;
  ASSERT_EQ(screens.size(), 5u);  // browser, choice at 13, 6 (Down wrapped), 13 (Up wrapped), 12
  EXPECT_NE(screens[1].Text(2).find("Choose Debit Entry to Edit"), std::string::npos);
  // Characters 24 and 25 are the up and down arrows of the PC character set.
  EXPECT_NE(screens[1].Text(23).find(std::string(" Select Line with ") + char{24} + char{25} +
                                     " and Press: <ENTER> to Edit   <Del> to Remove "),
            std::string::npos);
  const int rows[] = {13, 6, 13, 12};
  for (int i = 0; i < 4; ++i) {
    // Rows other than the chosen one are checked too, so a highlight left behind by a move is
    // found.
    for (int row = 6; row <= 13; ++row)
      EXPECT_EQ(screens[1 + i].At(row, 10).attr, row == rows[i] ? highlight : normal)
          << "wait " << i << " row " << row;
  }
}

TEST(DebitEdit, LeavingBlanksTheRowsBelowTheListForTheBrowserToRepaint) {
  EditScene d;
  d.Pick(kCinema);
  d.Press({kDelKey, Plain('y'), Plain('y'), kEscKey});
  ASSERT_EQ(d.Browse(), Outcome::kReturned);
  const Screen& after = d.console.screens.back();  // the browser again
  // Seven entries are left on rows 6 to 12, none of them check 102; the End of File line moves up
  // to row 13.
  for (int row = 6; row <= 12; ++row) EXPECT_NE(after.Text(row, 3, 6), "102 ") << row;
  EXPECT_EQ(after.Text(13, 2, 79), EndOfFileLine());
  for (int row = 14; row <= 20; ++row) EXPECT_TRUE(IsBlank(after.Text(row, 2, 79))) << row;
  // Character 186 is the double vertical line of the frame: blanking the rows must stop short of
  // columns 1 and 80.
  EXPECT_EQ(after.At(12, 1).ch, 186);
  EXPECT_EQ(after.At(12, 80).ch, 186);
}

TEST(DebitEdit, OnAFullPageTheEntryIsCountedFromTheLastRow) {
  ListScene d;
  d.SetChecks(20);  // ID No. n = record n = entry n; the browser opens on entries 6-20
  d.Press({kF5Key, kUpKey, kUpKey, kUpKey, kUpKey, kUpKey, kEnterKey});  // row 15: entry 15
  d.Press({kEnterKey, kEnterKey, kEnterKey, kEnterKey, kCtrlEndKey});
  d.Type("2");
  d.Press(kF10Key);
  d.Press({kHomeKey, kF5Key, kUpKey, kUpKey, kUpKey, kUpKey, kUpKey, kDelKey, Plain('y'),
           Plain('y'), kEscKey});  // first page, row 15: entry 10
  ASSERT_EQ(d.Call([&] {
    int selector = kBrowseSelector;
    ListWindow(d.program, selector, std::string(10, ' '));
  }),
            Outcome::kReturned);
  const auto records = d.Debits();
  EXPECT_EQ(records.at(14).amount, "2       ");
  EXPECT_EQ(records.at(9).id, "XXXX");
  // Account 1 paid 1 + ... + 20 = 210 from its 100; 15 was corrected to 2, 10 removed.
  EXPECT_FLOAT_EQ(d.state().Account(1).balance, 100 + 13 + 10);
  EXPECT_EQ(d.state().DebitIndex.count, 19);
}

TEST(DebitEdit, AnAccountNumberOutOfRangeInTheFileIsErrorNine) {
  EditScene d;
  // This replaces the June debits with one check on account 77, which is neither 1 to 39 nor 40.
  // F10 comes while the cursor is on the ID No., so the account is not checked as a field and
  // reaches the balance table as a subscript.
  d.SetDebits({{Check("101", "06/10", "LANDLORD", "JUNE RENT", "50", "77")}});
  const std::string before = d.Disk();
  d.Press({kF5Key, kEnterKey, kF10Key});
  try {
    d.Browse();
    ADD_FAILURE() << "no error";
  } catch (const BasicError& e) {
    // BASIC's error 9 is "Subscript out of range". It has to come before the first write, so that
    // no file is left half changed.
    EXPECT_EQ(e.number(), 9);
  }
  EXPECT_EQ(d.Disk(), before);
}

TEST(DebitEdit, WithManyAccountsTheFormUsesTheRightHandLinesAndF2Pages) {
  EditScene d;
  State& s = d.state();
  for (int i = 6; i <= 25; ++i) s.Account(i).name = FitField("Acct" + std::to_string(i), 10);
  s.AccountCount = 25;
  d.Pick(kRent);
  d.Press({kEnterKey, kF2Key});
  d.Browse();
  const Screen& form = d.console.screens.at(d.console.screens.size() - 2);
  EXPECT_NE(form.Text(2, 35, 78).find(" Edit Debit Entry "), std::string::npos);
  EXPECT_NE(form.Text(23, 35, 79).find("<F10> = Save"), std::string::npos);
  EXPECT_EQ(form.Text(2, 4, 6), "  1");
  EXPECT_EQ(d.console.screens.back().Text(2, 4, 6), "  6");  // F2: accounts 6 to 25
  EXPECT_EQ(s.AccountPage, 6);
}

}  // namespace
}  // namespace pk::test
