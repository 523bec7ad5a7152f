// The converter's file formats and record changes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "basic/error.h"
#include "convert/balance_files.h"
#include "convert/config_files.h"
#include "convert/month_index.h"
#include "convert/records.h"

namespace pk::convert {
namespace {

// Adds no quotes, so a text item must be passed with its own.
std::string Lines(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += item + "\r\n";
  return out;
}

// Returns 0 when nothing is raised. Another kind of exception is not caught and so fails the test.
int ErrorNumber(const std::function<void()>& f) {
  try {
    f();
  } catch (const BasicError& e) {
    return e.number();
  }
  return 0;
}

// Builds a 65-byte record in which every field not set here stays blank. Payee and amount are the
// same in all records, so two of them differ just in the arguments.
std::string Record(std::string receiving, std::string id, std::string date, std::string account) {
  std::string r(65, ' ');
  SetField(r, field::kReceiving, receiving);
  SetField(r, field::kIdNo, id);
  SetField(r, field::kDate, date);
  SetField(r, field::kPayee, "Payee");
  SetField(r, field::kAmount, "12.5");
  SetField(r, field::kAccount, account);
  return r;
}

// --- month index -------------------------------------------------------------------------

TEST(ConvertMonthIndex, SortFollowsTheHalvingGapExchanges) {
  // Equal date keys end in the order the exchanges leave them: 301/40/3 before 301/5/6.
  MonthIndex index(kDebitIndexSize);
  // The sort looks at the date key alone: a tie broken by the second number would put 301/5/6
  // first, as 5 is below 40.
  for (IndexEntry e : std::vector<IndexEntry>{
           {302, 1, 1}, {305, 2, 2}, {301, 40, 3}, {228, 3, 4}, {310, 40, 5}, {301, 5, 6}}) {
    index.Add(e);
  }
  index.Sort();
  EXPECT_EQ(index.entries(),
            (std::vector<IndexEntry>{
                {228, 3, 4}, {301, 40, 3}, {301, 5, 6}, {302, 1, 1}, {305, 2, 2}, {310, 40, 5}}));
}

// A removed entry carries the key 1232, for 12/32, which is above the last real date 1231 and so
// sorts behind it.
TEST(ConvertMonthIndex, SortPutsRemovedEntriesLastAndKeepsSortedInputAsItIs) {
  MonthIndex index(10);
  for (IndexEntry e : std::vector<IndexEntry>{{1232, 0, 1}, {101, 1, 2}, {1231, 2, 3}})
    index.Add(e);
  index.Sort();
  EXPECT_EQ(index.entries().back().date_key, 1232);
  const std::vector<IndexEntry> sorted = index.entries();
  index.Sort();
  EXPECT_EQ(index.entries(), sorted);
}

TEST(ConvertMonthIndex, FormatAndParseRoundTrip) {
  // The text is the entry count followed by three lines for each entry. The capacity is not
  // written, so Parse has to be given it again.
  MonthIndex index(kDebitIndexSize);
  index.Add({315, 4005, 2});
  index.Add({1232, -1, 7});
  const std::string text = index.Format();
  EXPECT_EQ(text, Lines({"2", "315", "4005", "2", "1232", "-1", "7"}));
  EXPECT_EQ(MonthIndex::Parse(text, kDebitIndexSize).entries(), index.entries());
  EXPECT_EQ(MonthIndex(5).Format(), "0\r\n");
}

TEST(ConvertMonthIndex, FullIndexAndBadCountsRaiseSubscriptOutOfRange) {
  MonthIndex index(2);
  index.Add({1, 1, 1});
  index.Add({1, 1, 2});
  EXPECT_EQ(ErrorNumber([&] { index.Add({1, 1, 3}); }), 9);
  // The text holds one entry but claims three, so error 9 instead of 62 shows that the count is
  // checked against the capacity before any entry is read. In the last case the count 2 fits, and
  // the reader runs out of data.
  EXPECT_EQ(ErrorNumber([] { MonthIndex::Parse(Lines({"3", "1", "1", "1"}), 2); }), 9);
  EXPECT_EQ(ErrorNumber([] { MonthIndex::Parse(Lines({"-1"}), 2); }), 9);
  EXPECT_EQ(ErrorNumber([] { MonthIndex::Parse(Lines({"2", "1", "1", "1"}), 2); }), 62);
}

// --- records -----------------------------------------------------------------------------

TEST(ConvertRecords, Version1Debits) {
  // Both ++++ and ---- turn into dots, other ids stay, and account 20 moves to 40. The receiving
  // field becomes 00 whatever stood there.
  struct Case {
    std::string id, account, want_id, want_account;
  } cases[] = {
      {"++++", "20", "....", "40"}, {"----", "3 ", "....", "3 "},  {"101 ", "20", "101 ", "40"},
      {"....", "2 ", "....", "2 "}, {"****", " 20", "****", " 2"},  // " 20" is cut to " 2"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id + c.account);
    const std::string out = ConvertV1Debit(Record("xy", c.id, "03/15 ", c.account));
    EXPECT_EQ(Field(out, field::kReceiving), "00");
    EXPECT_EQ(Field(out, field::kIdNo), c.want_id);
    EXPECT_EQ(Field(out, field::kAccount), c.want_account);
    // The 57 bytes from position 6 lie between the id and the account and must come through
    // unchanged.
    EXPECT_EQ(out.substr(6, 57), Record("", "", "03/15 ", "").substr(6, 57));
  }
  EXPECT_EQ(Field(ConvertV1Credit(Record("  ", "++++", "03/15 ", "2 ")), field::kReceiving), "99");
}

TEST(ConvertRecords, Version2Debits) {
  // Here account 20 becomes 40 in the receiving field as well as in the account field, and the
  // receiving marks 99 and 00 are kept.
  struct Case {
    std::string receiving, id, account, want;  // want: receiving + id + account
  } cases[] = {
      {"20", "****", "5 ", "40****5 "}, {"20", "----", "20", "40....40"},
      {" 3", "++++", "3 ", " 3++++3 "},  // "++++" stays in version 2.x files
      {"99", "****", "20", "99****40"}, {"00", "XXXX", "40", "00XXXX40"},
  };
  for (const Case& c : cases) {
    const std::string out = ConvertV2Debit(Record(c.receiving, c.id, "04/01 ", c.account));
    EXPECT_EQ(std::string(Field(out, field::kReceiving)) + std::string(Field(out, field::kIdNo)) +
                  std::string(Field(out, field::kAccount)),
              c.want);
  }
}

TEST(ConvertRecords, Version2AccountKeys) {
  // A key is the receiving account times 100 plus the account, and 20 becomes 40 in each half:
  // 2005 splits into 20 and 5 and gives 4005, 520 gives 540.
  const std::pair<int16_t, int16_t> cases[] = {{20, 40},     {5, 5},     {40, 40},     {0, 0},
                                               {2005, 4005}, {520, 540}, {2020, 4040}, {2099, 4099},
                                               {4099, 4099}, {300, 300}, {120, 140}};
  for (auto [key, want] : cases) EXPECT_EQ(ConvertV2AccountKey(key), want) << key;
}

TEST(ConvertRecords, RemovedMarksAndKeys) {
  // Either mark is enough, the id XXXX or the date 12/32.
  EXPECT_TRUE(MarkedRemoved(Record("00", "XXXX", "03/01 ", "1 ")));
  EXPECT_TRUE(MarkedRemoved(Record("00", "101 ", "12/32 ", "1 ")));
  EXPECT_FALSE(MarkedRemoved(Record("00", "XXX ", "12/31 ", "1 ")));
  EXPECT_EQ(RecordDateKey(Record("00", "", "03/15 ", "")), 315);
  EXPECT_EQ(RecordDateKey(Record("00", "", "12/32 ", "")), 1232);
  EXPECT_EQ(RecordAccountKey(Record("00", "", "", " 7")), 7);
  EXPECT_EQ(RecordAccountKey(Record("00", "", "", "")), 0);
}

TEST(ConvertRecords, RenumberingFieldsAndKeys) {
  // The index is the old account number and the value the new one. Entries not set here are 0, so
  // account 5 loses its number.
  RenumberTable table{};
  table[1] = 3;
  table[2] = 1;
  table[3] = 2;
  table[40] = 40;
  table[99] = 99;
  // In the fields, 19 is looked up and becomes 0, but 20 and 39 stay although the table holds 0
  // for them too. New numbers are written left-aligned.
  struct Case {
    std::string receiving, account, want;
  } cases[] = {
      {"00", "1 ", "003 "},  // receiving 0 stays
      {"02", "3 ", "1 2 "},  // a transfer's two-digit receiving account becomes one digit
      {" 3", "2 ", "2 1 "},  // right-aligned numbers too
      {"20", "5 ", "200 "},  // 20 stays; 5 is above the shown accounts: 0
      {"40", "40", "4040"}, {"99", "19", "990 "}, {"  ", "39", "  39"},
  };
  for (const Case& c : cases) {
    const std::string out = RenumberDebit(Record(c.receiving, "....", "04/01 ", c.account), table);
    EXPECT_EQ(std::string(Field(out, field::kReceiving)) + std::string(Field(out, field::kAccount)),
              c.want);
  }
  // Both halves of a key are looked up: 201 is 2 and 1, which become 1 and 3, so 103. Unlike in
  // the fields, 20 is looked up as well, so 2005 gives 0.
  const std::pair<int16_t, int16_t> keys[] = {{1, 3},       {3, 2},       {40, 40},   {20, 0},
                                              {4099, 4099}, {4005, 4000}, {201, 103}, {2005, 0}};
  for (auto [key, want] : keys) EXPECT_EQ(RenumberAccountKey(key, table), want) << key;
  // 10001 would have 100 as its upper half, which is no two-digit account.
  EXPECT_EQ(ErrorNumber([&] { RenumberAccountKey(-1, table); }), 9);
  EXPECT_EQ(ErrorNumber([&] { RenumberAccountKey(10001, table); }), 9);
}

// --- configuration and balances ----------------------------------------------------------

std::string OldConfigText(const std::string& mark, int count) {
  // The old layout has 80 items: three at the head, 19 accounts of three items, the income count,
  // five incomes of three items and four closing numbers.
  std::vector<std::string> items = {"1", "\"" + mark + "\"", std::to_string(count)};
  for (int i = 1; i <= 19; ++i) {
    items.push_back(i == 1 ? "\"Rent      \"" : "\"          \"");
    items.push_back("\"EF\"");
    items.push_back(i == 1 ? "450.5" : "0");
  }
  items.push_back("1");
  for (int j = 1; j <= 5; ++j) {
    items.push_back(j == 1 ? "\"Pay       \"" : "\"          \"");
    items.push_back("\"IM\"");
    items.push_back(j == 1 ? "2000" : "0");
  }
  for (const char* tail : {"2000", "1549.5", "4", "5"}) items.push_back(tail);
  return Lines(items);
}

TEST(ConvertConfig, OldConfigurationBecomes152Lines) {
  // The new layout has 3 head lines, 39 accounts of three lines, the income count, 9 incomes of
  // three lines and 4 closing lines: 3 + 117 + 1 + 27 + 4 = 152.
  const ConverterConfig config = ReadOldConfig(OldConfigText("Reserved", 1));
  const std::string out = FormatConfig(config);
  std::vector<std::string> lines;
  for (size_t pos = 0; pos < out.size();) {
    const size_t end = out.find("\r\n", pos);
    lines.push_back(out.substr(pos, end - pos));
    pos = end + 2;
  }
  ASSERT_EQ(lines.size(), 152u);
  EXPECT_EQ(lines[1], "\"3.0\"");
  EXPECT_EQ(lines[3], "\"Rent      \"");
  EXPECT_EQ(lines[5], "450.5");
  // The name of account n stands at 3 + 3 * (n - 1). Account 20 is the first one the old file does
  // not have, so the conversion fills it in.
  EXPECT_EQ(lines[3 + 3 * 19], "\"          \"");  // account 20
  EXPECT_EQ(lines[4 + 3 * 19], "\"EV\"");
  EXPECT_EQ(lines[4 + 3 * 38], "\"EV\"");  // account 39
  EXPECT_EQ(lines[120], "1");
  EXPECT_EQ(lines[121], "\"Pay       \"");
  EXPECT_EQ(lines[122 + 3 * 5], "\"IX\"");  // income 6
  EXPECT_EQ(lines[148], "2000");
  EXPECT_EQ(lines[149], "1549.5");
  EXPECT_EQ(lines[150], "4");  // the trailing integers as read
  EXPECT_EQ(lines[151], "5");
}

TEST(ConvertConfig, OldLayoutWritesBackWhatItRead) {
  const std::string text = OldConfigText("Reserved", 1);
  EXPECT_EQ(FormatOldConfig(ReadOldConfig(text)), text);
  EXPECT_EQ(ReadOldConfigHead(text).display_flag, 1);
  EXPECT_EQ(ReadOldConfigHead(text).version_mark, "Reserved");
}

TEST(ConvertConfig, ShortOrDamagedFilesRaiseTheReadersErrors) {
  const std::string text = OldConfigText("Reserved", 1);
  // The last six bytes are the two closing integers with their line ends, so the reader runs out
  // just before them.
  EXPECT_EQ(ErrorNumber([&] { ReadOldConfig(text.substr(0, text.size() - 6)); }), 62);
  EXPECT_EQ(ErrorNumber([] { ReadOldConfig(Lines({"\"1\""})); }), 13);
  EXPECT_EQ(ErrorNumber([] { ReadOldBalances(Lines({"1", "2"})); }), 62);
}

TEST(ConvertBalances, CleanedAsSaveBalancesCleansThem) {
  // An amount below one cent becomes 0 instead of being rounded, so -0.009 does not turn into
  // -0.01. The single nearest to -12.345 lies slightly beyond the half, hence -12.35.
  const std::pair<float, float> cases[] = {
      {0.004f, 0},         {-0.009f, 0},        {0.125f, 0.12f},      {0.01f, 0.01f},
      {123.456f, 123.46f}, {-12.345f, -12.35f}, {1234.567f, 1234.57f}};
  for (auto [in, want] : cases) EXPECT_EQ(CleanBalance(in), want) << in;
}

TEST(ConvertBalances, FortyOneLinesWithFreeAccountsAtZero) {
  ConverterConfig config = ReadOldConfig(OldConfigText("Reserved", 1));
  ConverterBalances balances =
      ReadOldBalances(Lines({"10.5", "7", "0", "0", "0", "0", "0", "0", "0", "0",
                             "0",    "0", "0", "0", "0", "0", "0", "0", "0", "-3.004"}));
  std::vector<std::string> want = {"10.5", "0"};  // account 2 has no name
  want.resize(39, "0");
  want.push_back("-3");
  want.push_back("11");
  EXPECT_EQ(FormatBalances(balances, config, 11), Lines(want));
}

}  // namespace
}  // namespace pk::convert
