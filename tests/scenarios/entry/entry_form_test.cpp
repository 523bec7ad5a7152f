// What the two entry forms do alike, as one table over both kinds: each field's check as it
// is left, the notices of a refusal, Esc, and a post that is refused or that must reach the
// index file when the form is unwound. What only one of them does is in debit_form_test.cpp
// and credit_form_test.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "basic/text.h"
#include "budget/entry/entry_forms.h"
#include "budget/files/transaction_record.h"
#include "scenarios/entry/form_scene.h"
#include "support/harness.h"
#include "support/test_program.h"

namespace pk::test {
namespace {

using Field = std::string TransactionRecord::*;

// One of the two forms: how it is opened, its fields in the order of the form and where each
// lands in the record, an ordinary entry, the texts typed after a refusal and what the record
// then holds, and the month index it posts to.
struct FormKind {
  const char* name;
  void (*open)(Program& program);
  std::vector<Field> stored;  // the record's field of each form field
  std::vector<std::string> normal;
  std::vector<std::string> fallback;
  std::vector<std::string> fallback_stored;
  const char* records_file;
  const char* index_file;
  MonthIndexKind index;
  int first_field_col;
};

const FormKind kDebits = {
    "debits",
    EnterDebits,
    {&TransactionRecord::id, &TransactionRecord::date, &TransactionRecord::payee,
     &TransactionRecord::item, &TransactionRecord::amount, &TransactionRecord::account},
    {"100", "", "PAYEE", "ITEM", "10", "3"},
    {"7", "6/7", "", "", "3", "5"},
    {"7   ", "06/07 ", "", "", "3       ", "5 "},
    "debits.dat",
    "debits.idx",
    MonthIndexKind::kDebits,
    51};
const FormKind kCredits = {
    "credits",
    EnterCredits,
    {&TransactionRecord::date, &TransactionRecord::payee, &TransactionRecord::item,
     &TransactionRecord::amount, &TransactionRecord::account},
    {"", "EMPLOYER", "PAY", "1050", "1"},  // with a surplus notation
    {"6/7", "", "", "3", "1"},
    {"06/07 ", "", "", "3       ", "1 "},
    "credits.dat",
    "credits.idx",
    MonthIndexKind::kCredits,
    49};

// A scene with the form of `kind` and what the tables below need of it.
struct KindScene : FormScene {
  explicit KindScene(const FormKind& form) : FormScene(form.open), kind(form) {}
  // An ordinary entry with `date` in the date field and `number` in the last, saved with F10.
  void Entry(const std::string& date = "", const std::string& number = "") {
    for (size_t f = 0; f < kind.normal.size(); ++f) {
      const bool last = f + 1 == kind.normal.size();
      const bool is_date = kind.stored[f] == &TransactionRecord::date;
      p.Type(is_date && !date.empty() ? date : last && !number.empty() ? number : kind.normal[f]);
      p.Press(last ? kF10 : kEnter);
    }
  }
  std::vector<TransactionRecord> Records() const {
    return kind.index == MonthIndexKind::kDebits ? Debits() : Credits();
  }
  // The balances no refused post may change.
  std::vector<float> Balances() {
    std::vector<float> b;
    for (int i = 1; i <= 5; ++i) b.push_back(p.state().Account(i).balance);
    b.push_back(p.state().ExpendableBalance);
    return b;
  }

  const FormKind& kind;
};

// One field of an otherwise ordinary entry is typed as `typed`; a refused field is answered
// by a key for the notice and then the fallback text. The saved record shows which happened.
TEST(EntryForms, EachFieldIsCheckedAsItIsLeft) {
  const struct {
    const FormKind& kind;
    const char* what;
    int field;  // in the form's order, from 1
    std::string typed;
    bool refused;
    std::string stored;  // the record's field when taken
  } cases[] = {
      {kDebits, "blank ID", 1, "", false, "...."},
      {kDebits, "ID after a blank is left-justified", 1, " 12", false, "12  "},
      {kDebits, "ID beginning with a letter", 1, "A12", false, "A12 "},
      {kDebits, "ID with a tab: the tab is not stored", 1, "1\t", false, "1   "},
      {kDebits, "ID of a removed entry (x forced to X)", 1, "x1", true, ""},
      {kDebits, "ID of a program record *", 1, "*1", true, ""},
      {kDebits, "ID of a program record +", 1, "+1", true, ""},
      {kDebits, "ID of a program record -", 1, "-1", true, ""},
      {kDebits, "blank date takes the working date", 2, "", false, "06/15 "},
      {kDebits, "short date", 2, "6/1", false, "06/01 "},
      {kDebits, "any separator", 2, "6.3", false, "06/03 "},
      {kDebits, "month 13", 2, "13/1", true, ""},
      {kDebits, "day 32", 2, "6/32", true, ""},
      {kDebits, "digits only", 2, "0601", true, ""},
      {kDebits, "per-cent sign in the date", 2, "6%1", true, ""},
      {kDebits, "next month not begun", 2, "7/1", true, ""},
      {kDebits, "earlier month closed", 2, "5/31", true, ""},
      {kDebits, "largest amount", 5, "9999.99", false, "9999.99 "},
      {kDebits, "amount of 10000", 5, "10000", true, ""},
      {kDebits, "amount with a per-cent sign", 5, "5%", true, ""},
      {kDebits, "account number", 6, "1", false, "1 "},
      {kDebits, "account 0", 6, "0", true, ""},
      {kDebits, "account 00", 6, "00", true, ""},
      {kDebits, "blank account with an amount", 6, "", false, "40"},
      {kDebits, "Expendable account with fewer accounts", 6, "40", false, "40"},
      {kDebits, "account above the count", 6, "6", true, ""},
      {kDebits, "deleted account", 6, "4", true, ""},
      {kCredits, "blank date takes the working date", 1, "", false, "06/15 "},
      {kCredits, "short date", 1, "6/1", false, "06/01 "},
      {kCredits, "invalid date", 1, "6/32", true, ""},
      {kCredits, "per-cent sign in the date", 1, "6%1", true, ""},
      {kCredits, "next month not begun", 1, "7/1", true, ""},
      {kCredits, "earlier month closed", 1, "5/1", true, ""},
      {kCredits, "largest amount", 4, "9999.99", false, "9999.99 "},
      {kCredits, "amount of 10000", 4, "10000", true, ""},
      {kCredits, "amount with a per-cent sign", 4, "5%", true, ""},
      {kCredits, "income number", 5, "3", false, "3 "},
      {kCredits, "income 0", 5, "0", true, ""},
      {kCredits, "income above the count", 5, "4", true, ""},
      {kCredits, "deleted income", 5, "2", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind.name) + ": " + c.what);
    KindScene scene(c.kind);
    const size_t fields = c.kind.normal.size();
    for (size_t f = 1; f <= fields; ++f) {
      const Key leave = f == fields ? kF10 : kEnter;
      scene.p.Type(static_cast<int>(f) == c.field ? c.typed : c.kind.normal[f - 1]);
      scene.p.Press(leave);
      if (static_cast<int>(f) == c.field && c.refused) {
        scene.p.Press(kEnter);  // the notice or message
        scene.p.Type(c.kind.fallback[f - 1]);
        scene.p.Press(leave);
      }
    }
    scene.p.Press(kEsc);
    ASSERT_EQ(scene.Open(), Outcome::kReturned);
    const auto records = scene.Records();
    ASSERT_EQ(records.size(), 1u);
    const auto i = static_cast<size_t>(c.field - 1);
    EXPECT_EQ(records[0].*c.kind.stored[i], c.refused ? c.kind.fallback_stored[i] : c.stored);
  }
}

TEST(EntryForms, RefusalsShowTheirNotices) {
  const struct {
    const FormKind& kind;
    std::vector<std::string> fields;  // typed, each followed by Enter
    std::string text;
    long paused_ms;
  } notices[] = {
      {kDebits, {"*"}, "Invalid Data Entry!", 0},
      {kDebits, {"1", "7/1"}, "This month has not been begun!", 1000},
      {kDebits, {"1", "5/1"}, "This month has been closed out!", 1000},
      {kDebits, {"1", "", "", "", "10000"}, "Invalid Data Entry!", 0},
      {kDebits, {"1", "", "", "", "", ""}, "Invalid Data Entry!", 0},  // no account, no amount
      {kCredits, {"7/1"}, "This month has not been begun!", 1000},
      {kCredits, {"5/1"}, "This month has been closed out!", 1000},
      {kCredits, {"", "", "", "10000"}, "Invalid Data Entry!", 0},
      {kCredits, {"", "", "", "5", "9"}, "Invalid Data Entry!", 0},
  };
  for (const auto& n : notices) {
    SCOPED_TRACE(std::string(n.kind.name) + ": " + n.text);
    KindScene scene(n.kind);
    for (const std::string& text : n.fields) scene.Field(text);
    EXPECT_EQ(scene.Open(), Outcome::kKeysRanOut);  // waiting for the key that closes it
    EXPECT_TRUE(scene.p.Shows(n.text));
    EXPECT_EQ(scene.p.console().clock_ms(), n.paused_ms);
  }
}

TEST(EntryForms, EscGivesBackTheWholeScreenAndSavesNothing) {
  for (const FormKind* kind : {&kDebits, &kCredits}) {
    SCOPED_TRACE(kind->name);
    KindScene scene(*kind);
    scene.p.screen().Color(14, 1);
    scene.p.screen().Clear();
    scene.p.screen().PrintAt(12, 30, "what was here");
    const Screen before = scene.p.screen();
    const auto files_before = scene.p.FileNames();
    for (size_t f = 0; f + 1 < kind->normal.size(); ++f) scene.Field(kind->normal[f]);
    scene.p.Type(kind->normal.back());
    scene.p.Press(kEsc);
    EXPECT_EQ(scene.Open(), Outcome::kReturned);
    for (int row = 1; row <= Screen::kRows; ++row)
      for (int col = 1; col <= Screen::kCols; ++col)
        ASSERT_EQ(scene.p.screen().At(row, col), before.At(row, col)) << row << "," << col;
    EXPECT_TRUE(scene.Records().empty());
    EXPECT_EQ(scene.p.FileNames(), files_before);
    EXPECT_EQ(scene.p.state().Index(kind->index).count, 0);
    EXPECT_EQ(scene.p.state().ExpendableBalance, 20);
  }
}

// A post refused for a missing records file changes nothing; the form starts a new entry, so
// what is typed next lands in its first field.
TEST(EntryForms, MissingRecordsFileSavesNothingAndStartsANewEntry) {
  for (const FormKind* kind : {&kDebits, &kCredits}) {
    SCOPED_TRACE(kind->name);
    KindScene scene(*kind);
    std::filesystem::remove(scene.p.dir() / kind->records_file);
    const std::vector<float> balances = scene.Balances();
    scene.Entry();
    scene.p.Press(kEnter);  // the message
    scene.p.Type("6/3");
    ASSERT_EQ(scene.Open(), Outcome::kKeysRanOut);
    EXPECT_FALSE(scene.p.HasFile(kind->records_file));
    EXPECT_TRUE(!scene.p.HasFile("debits.dat") || scene.p.ReadFile("debits.dat").empty());
    EXPECT_EQ(scene.Balances(), balances);
    EXPECT_EQ(scene.p.state().Index(kind->index).count, 0);
    EXPECT_EQ(scene.p.Bytes(7, kind->first_field_col, kind->first_field_col + 3), "6/3 ");
    EXPECT_TRUE(IsBlank(scene.p.Bytes(11, kind->first_field_col, kind->first_field_col + 17)));
  }
}

TEST(EntryForms, FullIndexRefusesThePostAndChangesNothing) {
  for (const FormKind* kind : {&kDebits, &kCredits}) {
    SCOPED_TRACE(kind->name);
    KindScene scene(*kind);
    MonthIndex& index = scene.p.state().Index(kind->index);
    index.count = static_cast<int16_t>(index.capacity);
    for (int i = 1; i <= index.capacity; ++i) index[i] = {601, 1, 1};
    const std::vector<float> balances = scene.Balances();
    scene.Entry();
    ASSERT_EQ(scene.Open(), Outcome::kKeysRanOut);  // at the message
    EXPECT_TRUE(scene.p.Shows("The month index is full!"));
    EXPECT_TRUE(scene.Records().empty());
    EXPECT_TRUE(scene.p.ReadFile("debits.dat").empty());
    EXPECT_EQ(scene.Balances(), balances);
    EXPECT_EQ(index.count, index.capacity);
  }
}

// Nothing posted is lost: the index on disk holds every entry F10 posted, however the form
// ends.
TEST(EntryForms, PostedEntryReachesTheIndexFileWhenTheFormIsUnwound) {
  for (const FormKind* kind : {&kDebits, &kCredits}) {
    SCOPED_TRACE(kind->name);
    KindScene scene(*kind);
    scene.Entry("6/20", "1");
    scene.Entry("6/10", "3");
    // The keys run out in the form, as when the terminal is closed while it waits for a key.
    ASSERT_EQ(scene.Open(), Outcome::kKeysRanOut);
    EXPECT_EQ(scene.p.ReadFile(kind->index_file),
              CrLfFile({"2", "610", "3", "2", "620", "1", "1"}));
  }
}

}  // namespace
}  // namespace pk::test
