#include "budget/files/month_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "basic/error.h"
#include "support/test_program.h"

namespace pk {
namespace {

// Both month indexes share one format; each case runs on either kind.
struct KindCase {
  MonthIndexKind kind;
  const char* index_file;
  int capacity;
};
constexpr KindCase kKinds[] = {{MonthIndexKind::kDebits, "debits.idx", 2040},
                               {MonthIndexKind::kCredits, "credits.idx", 500}};

TEST(MonthIndex, EmptyIndexFilesHoldTheCountZero) {
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.index_file);
    TestProgram t;
    t.state().Index(k.kind).count = 0;
    SaveMonthIndex(t.program.files, t.program.state, k.kind);
    EXPECT_EQ(t.Read(k.index_file), "0\r\n");
    t.state().Index(k.kind).count = 5;
    LoadMonthIndex(t.program.files, t.program.state, k.kind);
    EXPECT_EQ(t.state().Index(k.kind).count, 0);
  }
}

TEST(MonthIndex, FileLayoutIsTheCountThenThreeNumbersAnEntry) {
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.index_file);
    TestProgram t;
    MonthIndex& index = t.state().Index(k.kind);
    index[1] = {315, 4099, 1};
    index[2] = {1232, 0, 2};
    index[3] = {101, -5, 3};  // past the count: not written
    index.count = 2;
    SaveMonthIndex(t.program.files, t.program.state, k.kind);
    EXPECT_EQ(t.Read(k.index_file), CrLfFile({"2", "315", "4099", "1", "1232", "0", "2"}));
  }
}

TEST(MonthIndex, FullIndexWrittenAndReadBackGivesTheSameEntries) {
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.index_file);
    TestProgram t;
    MonthIndex& index = t.state().Index(k.kind);
    index.count = static_cast<int16_t>(k.capacity);
    for (int i = 1; i <= k.capacity; ++i)
      index[i] = {static_cast<int16_t>(100 + i % 1200), static_cast<int16_t>(i % 41),
                  static_cast<int16_t>(i == k.capacity ? 32767 : i)};
    SaveMonthIndex(t.program.files, t.program.state, k.kind);

    Program other(t.screen, t.console, t.files, t.devices);
    other.state.DisplayMode = 0;
    LoadMonthIndex(other.files, other.state, k.kind);
    EXPECT_EQ(other.state.DisplayMode, 0);
    EXPECT_EQ(other.state.Index(k.kind).count, k.capacity);
    EXPECT_TRUE(std::ranges::equal(index.used(), other.state.Index(k.kind).used()));
    EXPECT_EQ(other.state
                  .Index(k.kind == MonthIndexKind::kDebits ? MonthIndexKind::kCredits
                                                           : MonthIndexKind::kDebits)
                  .count,
              0);  // the other index is left alone
  }
}

// The one place where the kinds differ: the credit index reader reads every group after the
// count, the debit index reader only count groups; either uses count entries.
TEST(MonthIndex, GroupsPastTheCountAreReadOnlyIntoTheCreditIndex) {
  const struct {
    KindCase kind;
    IndexEntry second;
  } cases[] = {{kKinds[0], {1, 2, 3}}, {kKinds[1], {316, 2, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind.index_file);
    TestProgram t;
    MonthIndex& index = t.state().Index(c.kind.kind);
    index[2] = {1, 2, 3};
    t.Write(c.kind.index_file, CrLfFile({"1", "315", "5", "1", "316", "2", "2"}));
    LoadMonthIndex(t.program.files, t.program.state, c.kind.kind);
    EXPECT_EQ(index.count, 1);
    EXPECT_EQ(index[1], (IndexEntry{315, 5, 1}));
    EXPECT_EQ(index[2], c.second);
    SaveMonthIndex(t.program.files, t.program.state, c.kind.kind);  // only count are written
    EXPECT_EQ(t.Read(c.kind.index_file), CrLfFile({"1", "315", "5", "1"}));
  }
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
  EXPECT_EQ(t.state().CreditIndex.count, 2);
  EXPECT_EQ(t.state().CreditIndex[2], (IndexEntry{101, 1, 2}));
  EXPECT_EQ(t.state().CreditIndex[500], (IndexEntry{101, 1, 500}));
  EXPECT_EQ(t.state().CreditIndex.entries[501], IndexEntry{});
}

// An entry number or a count outside 0..capacity is error 9, for either kind.
TEST(MonthIndex, EntriesOutsideTheCapacityAreOutOfRange) {
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.index_file);
    State s;
    MonthIndex& index = s.Index(k.kind);
    EXPECT_NO_THROW(index[k.capacity]);
    for (int i : {-1, k.capacity + 1}) {
      try {
        index[i];
        ADD_FAILURE() << i;
      } catch (const BasicError& e) {
        EXPECT_EQ(e.number(), 9) << i;
      }
    }
    index.count = static_cast<int16_t>(k.capacity);
    EXPECT_TRUE(index.full());
    index.count = static_cast<int16_t>(k.capacity + 1);
    EXPECT_THROW(SortMonthIndex(s, k.kind), BasicError);
  }
}

// Entries are given as date key and record number; the record numbers tell them apart.
std::vector<int> SortedRecords(std::vector<std::pair<int, int>> entries) {
  std::vector<IndexEntry> index;
  for (auto [key, record] : entries)
    index.push_back(
        {static_cast<int16_t>(key), static_cast<int16_t>(key * 3), static_cast<int16_t>(record)});
  SortIndexEntries(index);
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
  // In the last case the pass with gap 2 swaps slots 1 and 3, then 2 and 4. Keys 2, 3, 1, 2 become
  // 1, 2, 2, 3 with records 3, 4, 1, 2, and nothing is left to move.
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
    SortIndexEntries(sorted);
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(),
                               [](auto& a, auto& b) { return a.date_key < b.date_key; }));
    auto by_record = [](auto& a, auto& b) { return a.record < b.record; };
    std::sort(sorted.begin(), sorted.end(), by_record);
    EXPECT_EQ(sorted, index);  // the same entries
  }
}

TEST(MonthIndex, SortTouchesOnlyEntriesInUse) {
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.index_file);
    State s;
    MonthIndex& index = s.Index(k.kind);
    index[1] = {1232, 0, 1};
    index[2] = {315, 0, 2};
    index[3] = {101, 0, 3};  // past the count
    index.count = 2;
    SortMonthIndex(s, k.kind);
    EXPECT_EQ(index[1].record, 2);
    EXPECT_EQ(index[2].record, 1);
    EXPECT_EQ(index[3].record, 3);
  }
}

}  // namespace
}  // namespace pk
