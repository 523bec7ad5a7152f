// What the debit and credit edit screens do alike, as one table over both kinds: each
// field's check as it is left, Enter past the last field, and every way out that writes
// nothing. What only one of them does is in debit_edit_test.cpp and credit_edit_test.cpp.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "basic/text.h"
#include "scenarios/lists/edit_scene.h"

namespace pk::test {
namespace {

using Field = std::string TransactionRecord::*;

// One of the two edit screens: the entry edited in these scenarios, its fields in the order
// of the form with their widths and record fields, and where the form's fields stand.
struct EditKind {
  const char* name;
  std::unique_ptr<EditSceneOf> (*scene)();
  int record;
  std::vector<Field> stored;
  std::vector<size_t> widths;
  int first_row;  // of the first field, two rows apart
  int field_col;
  std::string record_after_going_round;  // the record after Retype(fields + 1, typed)
  std::string typed_going_round;
  const char* form_title;
};

const EditKind kDebits = {
    "debits",
    [] { return std::unique_ptr<EditSceneOf>(new DebitEditScene); },
    kRent,
    {&TransactionRecord::id, &TransactionRecord::date, &TransactionRecord::payee,
     &TransactionRecord::item, &TransactionRecord::amount, &TransactionRecord::account},
    {4, 5, 25, 18, 8, 2},
    7,
    52,
    "00777 06/10 LANDLORD                 JUNE RENT         50      3 ",
    "777",
    "Edit Debit Entry"};
const EditKind kCredits = {
    "credits",
    [] { return std::unique_ptr<EditSceneOf>(new CreditEditScene); },
    kSalary,
    {&TransactionRecord::date, &TransactionRecord::payee, &TransactionRecord::item,
     &TransactionRecord::amount, &TransactionRecord::account},
    {5, 25, 18, 8, 1},
    8,
    44,
    "99++++06/07 EMPLOYER                 JUNE PAY          1000    1 ",
    "06/07",
    "Edit Credit Entry"};

TransactionRecord Edited(const EditSceneOf& scene, const EditKind& kind) {
  const std::string_view file = scene.kind == MonthIndexKind::kDebits ? kDebitsFile : kCreditsFile;
  return RecordsOf(scene.p.ReadFile(file)).at(static_cast<size_t>(kind.record - 1));
}

TEST(EntryEdits, EachFieldIsCheckedAsItIsLeft) {
  const struct {
    const EditKind& kind;
    const char* what;
    int field;  // in the form's order, from 1
    std::string typed;
    const char* notice;  // shown when refused, else nullptr
    std::string stored;  // the record's field after F10; after a refusal what the field holds
  } cases[] = {
      {kDebits, "blank ID No.", 1, "", nullptr, "...."},
      {kDebits, "ID No. after a blank is left-justified", 1, " 12", nullptr, "12  "},
      {kDebits, "ID No. with a tab: the tab is not stored", 1, "1\t", nullptr, "1   "},
      {kDebits, "ID No. of a removed entry", 1, "x1", "Invalid Data Entry!", ""},
      {kDebits, "ID No. of a program record", 1, "*", "Invalid Data Entry!", ""},
      {kDebits, "ID No. +", 1, "+1", "Invalid Data Entry!", ""},
      {kDebits, "ID No. -", 1, "-1", "Invalid Data Entry!", ""},
      {kDebits, "blank date takes the working date of the same month", 2, "", nullptr, "06/15 "},
      {kDebits, "another day of the month", 2, "6/3", nullptr, "06/03 "},
      {kDebits, "another month", 2, "7/1", "The month cannot be changed!", "06/10 "},
      {kDebits, "an earlier month", 2, "5/31", "The month cannot be changed!", "06/10 "},
      {kDebits, "no date", 2, "13/1", "Invalid Data Entry!", "06/10 "},
      {kDebits, "a per-cent sign in the date", 2, "6%1", "Invalid Data Entry!", "06/10 "},
      {kDebits, "largest amount", 5, "9999.99", nullptr, "9999.99 "},
      {kDebits, "amount of 10000", 5, "10000", "Invalid Data Entry!", ""},
      {kDebits, "amount of 0", 5, "0", "Invalid Data Entry!", ""},
      {kDebits, "amount below a cent", 5, ".001", "Invalid Data Entry!", ""},
      {kDebits, "amount with a per-cent sign", 5, "5%", "Invalid Data Entry!", ""},
      {kDebits, "account 0", 6, "0", "Invalid Data Entry!", ""},
      {kDebits, "account above the count", 6, "6", "Invalid Data Entry!", ""},
      {kDebits, "deleted account", 6, "4", "Invalid Data Entry!", ""},
      {kDebits, "Expendable account", 6, "40", nullptr, "40"},
      {kCredits, "blank date takes the working date", 1, "", nullptr, "06/15 "},
      {kCredits, "a later month is not begun", 1, "7/1", "This month has not been begun!", ""},
      {kCredits, "no date", 1, "6/32", "Invalid Data Entry!", ""},
      {kCredits, "per-cent sign in the date", 1, "%", "Invalid Data Entry!", ""},
      {kCredits, "largest amount", 4, "9999.99", nullptr, "9999.99 "},
      {kCredits, "amount of 10000", 4, "10000", "Invalid Data Entry!", ""},
      {kCredits, "amount of 0", 4, "0", "Invalid Data Entry!", ""},
      {kCredits, "amount with a per-cent sign", 4, "1%", "Invalid Data Entry!", ""},
      {kCredits, "income 0", 5, "0", "Invalid Data Entry!", ""},
      {kCredits, "income blank", 5, "", "Invalid Data Entry!", ""},
      {kCredits, "income above the count", 5, "5", "Invalid Data Entry!", ""},
      {kCredits, "deleted income", 5, "4", "Invalid Data Entry!", ""},
      {kCredits, "unscheduled income", 5, "2", nullptr, "2 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind.name) + ": " + c.what);
    const std::unique_ptr<EditSceneOf> scene = c.kind.scene();
    EditSceneOf& e = *scene;
    e.Pick(c.kind.record);
    e.Press(kEnterKey);
    e.Retype(c.field, c.typed);
    e.Press(kEnterKey);
    const auto i = static_cast<size_t>(c.field - 1);
    if (c.notice) {
      e.Press({kEnterKey, kEscKey, kEscKey});  // the notice; leave the form and the listing
      const std::string before = e.Disk();
      ASSERT_EQ(e.Open(), Outcome::kReturned);
      EXPECT_TRUE(e.ShowedAtSomeKey(c.notice));
      EXPECT_EQ(e.Disk(), before);
      // The field as it is edited again.
      const Screen& again = e.console.screens.at(e.console.screens.size() - 2);
      const size_t width = c.kind.widths[i];
      const int row = c.kind.first_row + 2 * (c.field - 1);
      EXPECT_EQ(again.Text(row, c.kind.field_col, c.kind.field_col + static_cast<int>(width) - 1),
                FitField(c.stored.substr(0, std::min(c.stored.size(), width)), width));
      continue;
    }
    e.Press({kF10Key, kEscKey});
    ASSERT_EQ(e.Open(), Outcome::kReturned);
    EXPECT_EQ(Edited(e, c.kind).*c.kind.stored[i], c.stored);
  }
}

// Enter on the last field goes round to the first: the text typed next changes it.
TEST(EntryEdits, PastTheLastFieldTheFormGoesBackToTheFirst) {
  for (const EditKind* kind : {&kDebits, &kCredits}) {
    SCOPED_TRACE(kind->name);
    const std::unique_ptr<EditSceneOf> scene = kind->scene();
    EditSceneOf& e = *scene;
    e.Pick(kind->record);
    e.Press(kEnterKey);
    e.Retype(static_cast<int>(kind->stored.size()) + 1, kind->typed_going_round);
    e.Press({kF10Key, kEscKey});
    ASSERT_EQ(e.Open(), Outcome::kReturned);
    const std::string_view file = e.kind == MonthIndexKind::kDebits ? kDebitsFile : kCreditsFile;
    EXPECT_EQ(e.p.ReadFile(file).substr((kind->record - 1) * kRecordLength, kRecordLength),
              kind->record_after_going_round);
  }
}

TEST(EntryEdits, EscapesWriteNothing) {
  const struct {
    const EditKind& kind;
    const char* what;
    std::vector<Key> keys;
  } cases[] = {
      {kDebits, "Esc while choosing", {kEscKey}},
      {kDebits,
       "Esc in the form after changes",
       {kEnterKey, kEnterKey, kEnterKey, Plain('9'), kEnterKey, kEscKey}},
      {kDebits, "no to the first question", {kDelKey, Plain('n')}},
      {kDebits, "no to the second question", {kDelKey, Plain('y'), kEnterKey}},
      {kDebits, "Alt+2 has the code of y but is no answer", {kDelKey, Extended('y')}},
      {kCredits, "Esc while choosing", {kEscKey}},
      {kCredits,
       "Esc in the form after changes",
       {kEnterKey, kCtrlEndKey, Plain('5'), kEnterKey, kEnterKey, kEnterKey, kCtrlEndKey,
        Plain('9'), kEnterKey, kEscKey}},
      {kCredits, "no to the first question", {kDelKey, Plain('n')}},
      {kCredits, "no to the second question", {kDelKey, Plain('Y'), Plain('x')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind.name) + ": " + c.what);
    const std::unique_ptr<EditSceneOf> scene = c.kind.scene();
    EditSceneOf& e = *scene;
    const std::string before = e.Disk();
    const State state_before = e.state();
    e.Pick(c.kind.record);
    for (const Key& k : c.keys) e.Press(k);
    e.Press(kEscKey);
    ASSERT_EQ(e.Open(), Outcome::kReturned);
    EXPECT_EQ(e.Disk(), before);
    EXPECT_EQ(e.Index().count, state_before.Index(e.kind).count);
    EXPECT_EQ(BalancesOf(e.state()), BalancesOf(state_before));
    EXPECT_FLOAT_EQ(e.state().ExpendableBalance, state_before.ExpendableBalance);
  }
}

// Program-made entries and those of a closed month open neither the form nor the removal's
// questions. Ctrl+F11 lifts the protection of debits only (see debit_edit_test.cpp).
TEST(EntryEdits, ProgramMadeAndClosedMonthEntriesAreProtected) {
  const char* made = "This item cannot be edited!";
  const char* closed = "This item can no longer be edited!";
  const struct {
    const EditKind& kind;
    int record;
    const char* message;
    bool ctrl_f11;  // pressed before the line is chosen
  } cases[] = {
      {kDebits, kTransfer, made, false}, {kDebits, kPlus, made, false},
      {kDebits, kMinus, made, false},    {kDebits, kBegin, made, false},
      {kDebits, kDeficit, made, false},  {kDebits, kMayCheck, closed, false},
      {kCredits, kOldStar, made, true},  {kCredits, kMaySalary, closed, true},
  };
  for (const auto& c : cases) {
    for (const Key action : {kEnterKey, kDelKey}) {
      SCOPED_TRACE(std::string(c.kind.name) + " " + std::to_string(c.record) +
                   (action == kDelKey ? " Del" : " Enter"));
      const std::unique_ptr<EditSceneOf> scene = c.kind.scene();
      EditSceneOf& e = *scene;
      const std::string before = e.Disk();
      if (c.ctrl_f11) {
        e.Press({kF5Key, kCtrlF11Key});
        for (int i = e.Index().count + 5; i > e.RowOf(c.record); --i) e.Press(kUpKey);
      } else {
        e.Pick(c.record);
      }
      e.Press({action, kEnterKey, kEscKey});  // the message, then leave the listing
      ASSERT_EQ(e.Open(), Outcome::kReturned);
      EXPECT_TRUE(e.ShowedAtSomeKey(c.message));
      EXPECT_FALSE(e.ShowedAtSomeKey("Do you wish to continue"));
      EXPECT_FALSE(e.ShowedAtSomeKey(c.kind.form_title));
      EXPECT_EQ(e.Disk(), before);
    }
  }
}

}  // namespace
}  // namespace pk::test
