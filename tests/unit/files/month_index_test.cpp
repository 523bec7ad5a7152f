#include "budget/files/month_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "support/test_program.h"

namespace pk {
namespace {

TEST(MonthIndex, EmptyIndexFilesHoldTheCountZero) {
  TestProgram t;
  t.state().DebitCount = 0;
  t.state().CreditCount = 0;
  SaveDebitIndex(t.program.files, t.program.state);
  SaveCreditIndex(t.program.files, t.program.state);
  EXPECT_EQ(t.Read("debits.idx"), "0\r\n");
  EXPECT_EQ(t.Read("credits.idx"), "0\r\n");
  t.state().DebitCount = 5;
  t.state().CreditCount = 5;
  LoadDebitIndex(t.program.files, t.program.state);
  LoadCreditIndex(t.program.files, t.program.state);
  EXPECT_EQ(t.state().DebitCount, 0);
  EXPECT_EQ(t.state().CreditCount, 0);
}

TEST(MonthIndex, FileLayoutIsTheCountThenThreeNumbersAnEntry) {
  TestProgram t;
  State& s = t.state();
  s.DebitIndex[1] = {315, 4099, 1};
  s.DebitIndex[2] = {1232, 0, 2};
  s.DebitIndex[3] = {101, -5, 3};  // past the count: not written
  s.DebitCount = 2;
  SaveDebitIndex(t.program.files, t.program.state);
  EXPECT_EQ(t.Read("debits.idx"), CrLfFile({"2", "315", "4099", "1", "1232", "0", "2"}));
}

TEST(MonthIndex, WrittenAndReadBackGivesTheSameEntries) {
  TestProgram t;
  State& s = t.state();
  s.DebitCount = 2040;  // a full debit index
  for (int i = 1; i <= 2040; ++i)
    s.DebitIndex[i] = {static_cast<int16_t>(100 + i % 1200), static_cast<int16_t>(i % 41),
                       static_cast<int16_t>(i)};
  s.CreditCount = 3;
  s.CreditIndex[1] = {101, 1, 7};
  s.CreditIndex[2] = {615, 9, 8};
  s.CreditIndex[3] = {1231, 2, 32767};
  SaveDebitIndex(t.program.files, t.program.state);
  SaveCreditIndex(t.program.files, t.program.state);

  Program other(t.screen, t.console, t.files, t.devices);
  other.state.DisplayMode = 0;
  LoadDebitIndex(other.files, other.state);
  LoadCreditIndex(other.files, other.state);
  EXPECT_EQ(other.state.DisplayMode, 0);
  EXPECT_EQ(other.state.DebitCount, 2040);
  EXPECT_EQ(other.state.CreditCount, 3);
  EXPECT_TRUE(
      std::equal(s.DebitIndex.begin() + 1, s.DebitIndex.end(), other.state.DebitIndex.begin() + 1));
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(other.state.CreditIndex[i], s.CreditIndex[i]) << i;
}

TEST(MonthIndex, DebitIndexReadsOnlyCountEntries) {
  TestProgram t;
  t.state().DebitIndex[2] = {1, 2, 3};
  t.Write("debits.idx", CrLfFile({"1", "315", "5", "1", "316", "6", "2"}));
  LoadDebitIndex(t.program.files, t.program.state);
  EXPECT_EQ(t.state().DebitCount, 1);
  EXPECT_EQ(t.state().DebitIndex[1], (IndexEntry{315, 5, 1}));
  EXPECT_EQ(t.state().DebitIndex[2], (IndexEntry{1, 2, 3}));
}

TEST(MonthIndex, CreditIndexWithMoreGroupsThanItsCountUsesCountEntries) {
  TestProgram t;
  t.Write("credits.idx", CrLfFile({"1", "315", "1", "1", "316", "2", "2", "317", "3", "3"}));
  LoadCreditIndex(t.program.files, t.program.state);
  EXPECT_EQ(t.state().CreditCount, 1);
  EXPECT_EQ(t.state().CreditIndex[1], (IndexEntry{315, 1, 1}));
  SaveCreditIndex(t.program.files, t.program.state);  // and only those are written again
  EXPECT_EQ(t.Read("credits.idx"), CrLfFile({"1", "315", "1", "1"}));
}

TEST(MonthIndex, CreditGroupsPastTheCapacityArePassedOver) {
  TestProgram t;
  std::vector<std::string> lines{"2"};
  for (int i = 1; i <= 600; ++i) {
    lines.push_back("101");
    lines.push_back("1");
    lines.push_back(std::to_string(i));
  }
  t.Write("credits.idx", CrLfFile(lines));
  LoadCreditIndex(t.program.files, t.program.state);
  EXPECT_EQ(t.state().CreditCount, 2);
  EXPECT_EQ(t.state().CreditIndex[2], (IndexEntry{101, 1, 2}));
  EXPECT_EQ(t.state().CreditIndex[500], (IndexEntry{101, 1, 500}));
}

// Entries are given as date key and record number; the record numbers tell them apart.
std::vector<int> SortedRecords(std::vector<std::pair<int, int>> entries) {
  std::vector<IndexEntry> index;
  for (auto [key, record] : entries)
    index.push_back(
        {static_cast<int16_t>(key), static_cast<int16_t>(key * 3), static_cast<int16_t>(record)});
  SortIndexEntries(index.data(), static_cast<int>(index.size()));
  std::vector<int> records;
  for (const IndexEntry& e : index) {
    EXPECT_EQ(e.account_key, e.date_key * 3);  // entries move whole
    records.push_back(e.record);
  }
  return records;
}

TEST(MonthIndex, GapSortOrder) {
  struct Case {
    std::vector<std::pair<int, int>> entries;
    std::vector<int> records;
  };
  const Case cases[] = {
      {{}, {}},
      {{{315, 1}}, {1}},
      {{{1232, 1}, {315, 2}, {1232, 3}, {101, 4}, {612, 5}}, {4, 2, 5, 1, 3}},
      {{{5, 1}, {3, 2}, {3, 3}}, {2, 3, 1}},
      // The first pass with gap 2 carries record 4 past record 1, its equal.
      {{{2, 1}, {3, 2}, {1, 3}, {2, 4}}, {3, 4, 1, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(SortedRecords(c.entries), c.records);
}

TEST(MonthIndex, SortOrdersAnyIndexByDateKey) {
  std::mt19937 random(42);
  std::uniform_int_distribution<int> key(101, 1232);
  for (int n : {2, 3, 17, 500, 2040}) {
    std::vector<IndexEntry> index(n);
    for (int i = 0; i < n; ++i)
      index[i] = {static_cast<int16_t>(key(random)), 0, static_cast<int16_t>(i + 1)};
    auto sorted = index;
    SortIndexEntries(sorted.data(), n);
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(),
                               [](auto& a, auto& b) { return a.date_key < b.date_key; }));
    auto by_record = [](auto& a, auto& b) { return a.record < b.record; };
    std::sort(sorted.begin(), sorted.end(), by_record);
    EXPECT_EQ(sorted, index);  // the same entries
  }
}

TEST(MonthIndex, SortDebitAndCreditIndexTouchOnlyEntriesInUse) {
  State s;
  s.DebitIndex[1] = {1232, 0, 1};
  s.DebitIndex[2] = {315, 0, 2};
  s.DebitIndex[3] = {101, 0, 3};  // past the count
  s.DebitCount = 2;
  SortDebitIndex(s);
  EXPECT_EQ(s.DebitIndex[1].record, 2);
  EXPECT_EQ(s.DebitIndex[2].record, 1);
  EXPECT_EQ(s.DebitIndex[3].record, 3);
  s.CreditIndex[1] = {612, 1, 1};
  s.CreditIndex[2] = {611, 1, 2};
  s.CreditCount = 2;
  SortCreditIndex(s);
  EXPECT_EQ(s.CreditIndex[1].record, 2);
}

}  // namespace
}  // namespace pk
