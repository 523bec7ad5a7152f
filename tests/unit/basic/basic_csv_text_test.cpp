/*
 * Pins down the text format that CsvWriter builds and how CsvReader takes it apart again. The
 * writer appends each item as its own line to one string, and the reader walks forward through
 * such a string, so reads must come in the order of the items. Each read consumes one item,
 * whether it succeeds or fails on a bad number, until the data runs out. Expected failures run
 * inside ErrorNumber, which hands back a BASIC error number to compare with the err constants, 0
 * meaning that nothing was raised.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "basic/csv_text.h"
#include "basic/error.h"
#include "support/basic_error_number.h"

namespace pk {
namespace {

using namespace std::string_literals;

// Texts are quoted even when empty, which keeps their trailing blanks. Numbers carry no leading
// blank and no zero before the point, so 0.25 becomes .25, and 1e7, which needs eight digits, goes
// to exponent form.
TEST(CsvWriter, OneItemPerLineWithCrLf) {
  CsvWriter writer;
  writer.Integer(1);
  writer.Text("3.0");
  writer.Integer(2);
  writer.Single(1234.5f);
  writer.Integer(-3);
  writer.Single(0.25f);
  writer.Single(0.0f);
  writer.Single(-0.5f);
  writer.Text("Misc.     ");
  writer.Text("");
  writer.Single(1e7f);
  EXPECT_EQ(writer.data(),
            "1\r\n\"3.0\"\r\n2\r\n1234.5\r\n-3\r\n.25\r\n0\r\n-.5\r\n\"Misc.     \"\r\n\"\"\r\n"
            "1E+07\r\n");
}

// The reader ends a quoted text at the next quote, so a quote written as it is would cut the text
// short. The price is that Joe "Bar" comes back as Joe 'Bar'.
TEST(CsvWriter, QuoteInsideATextIsWrittenAsAnApostrophe) {
  CsvWriter writer;
  writer.Text("Joe \"Bar\", Inc");
  writer.Single(5);
  EXPECT_EQ(writer.data(), "\"Joe 'Bar', Inc\"\r\n5\r\n");
  CsvReader reader(writer.data());
  EXPECT_EQ(reader.Text(), "Joe 'Bar', Inc");
  EXPECT_EQ(reader.Single(), 5.0f);  // the items after it stay in step
}

TEST(CsvReader, ReadsBackWhatTheWriterWrote) {
  // These are compared exactly after the round trip, so each must be recoverable from at most
  // seven written digits.
  const float singles[] = {0.0f,    0.1f,  -0.5f, 12.5f, 1234.5f,   9999.99f,
                           -45.67f, 0.01f, 1e7f,  1e-8f, 123456.7f, 3e38f};
  CsvWriter writer;
  for (float value : singles) writer.Single(value);
  writer.Integer(-32768);
  writer.Integer(32767);
  writer.Text(" padded  ");
  writer.Text("a,b");
  writer.Text("\xb0\xdb\x18");  // code page 437 bytes pass unchanged

  CsvReader reader(writer.data());
  for (float value : singles) EXPECT_EQ(reader.Single(), value);
  EXPECT_EQ(reader.Integer(), -32768);
  EXPECT_EQ(reader.Integer(), 32767);
  EXPECT_EQ(reader.Text(), " padded  ");
  EXPECT_EQ(reader.Text(), "a,b");
  EXPECT_EQ(reader.Text(), "\xb0\xdb\x18");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(ErrorNumber([&] { reader.Text(); }), err::kInputPastEnd);
}

TEST(CsvReader, SplitsItemsAtCommasAndEveryKindOfLineEnd) {
  // CR LF has to count as one separator: taken as two, it would leave an empty item between 2 and
  // 3, and Integer would raise a type mismatch there.
  CsvReader reader("1,2\r\n3\n4\r5 , 6\r\n");
  for (int expected = 1; expected <= 6; ++expected) EXPECT_EQ(reader.Integer(), expected);
  EXPECT_TRUE(reader.AtEnd());
}

TEST(CsvReader, TextItems) {
  const struct {
    std::string data;
    std::string first;
    std::string second;
  } cases[] = {
      {"  \"abc\"  ,x", "abc", "x"},  // leading blanks skipped
      {"\"a,b\"\r\nc", "a,b", "c"},   // a comma inside quotes belongs to the text
      {"\"ab\"cd,ef", "ab", "ef"},    // after the closing quote: on to the separator
      {"\"ab\" junk\r\nef", "ab", "ef"},
      {"abc   \r\nd", "abc", "d"},  // unquoted: trailing blanks trimmed
      {"a b ,c", "a b", "c"},
      {"\"\"\r\n\"\"", "", ""},
      {",x", "", "x"},             // an empty item
      {"\r\nx", "", "x"},          // an empty line is an empty item
      {"\"abc\r\n5", "abc", "5"},  // an unterminated quote ends with its line
      {"\"  \",12.5", "  ", "12.5"},
      {"\"a\0b\",c"s, "a\0b"s, "c"},  // a NUL stays in a text
  };
  for (const auto& c : cases) {
    CsvReader reader(c.data);
    EXPECT_EQ(reader.Text(), c.first) << c.data;
    EXPECT_EQ(reader.Text(), c.second) << c.data;
    EXPECT_TRUE(reader.AtEnd()) << c.data;
  }
}

// Blanks around a number are dropped, D works as an exponent letter like E (1D2 is 100), and a
// value too small for a single becomes 0 without an error.
TEST(CsvReader, NumberItems) {
  const struct {
    const char* item;
    float value;
  } cases[] = {
      {"12.5", 12.5f}, {"  12  ", 12.0f}, {".25", 0.25f},      {"-3", -3.0f},
      {"+4", 4.0f},    {"1E3", 1000.0f},  {"1D2", 100.0f},     {"5.", 5.0f},
      {"-.5", -0.5f},  {"1E-50", 0.0f},   {"3.4E38", 3.4e38f}, {"1E+07", 1e7f},
  };
  for (const auto& c : cases) {
    CsvReader reader(std::string(c.item) + "\r\n");
    EXPECT_EQ(reader.Single(), c.value) << c.item;
  }
}

TEST(CsvReader, AnItemThatIsNotWhollyANumberIsATypeMismatch) {
  // The s suffix keeps the NUL in "5\0"; as a plain literal it would shrink to 5, which is a valid
  // number.
  const std::string items[] = {"\"5\"", "",    "-",   "+",   ".",    "12abc", "abc", "1 2",
                               "1E",    "1E+", "$12", "\t5", "5\0"s, "0x10",  "--5", "\"\""};
  for (const auto& item : items) {
    // The 9 is needed for the empty item: with nothing but blank lines left, the reader would
    // report the end of the data instead of a type mismatch.
    CsvReader reader(item + "\r\n9");
    EXPECT_EQ(ErrorNumber([&] { reader.Single(); }), err::kTypeMismatch) << item;
    // The first reader has already moved past the bad item, so a second read on it would return 9.
    CsvReader again(item + "\r\n9");
    EXPECT_EQ(ErrorNumber([&] { again.Integer(); }), err::kTypeMismatch) << item;
  }
}

TEST(CsvReader, IntegerItemsAreRoundedAndMustFitSixteenBits) {
  const struct {
    const char* item;
    int value;  // 0 with error set
    int error;
  } cases[] = {
      {"2.5", 2, 0},
      {"3.5", 4, 0},
      {"-32768", -32768, 0},
      {"32767", 32767, 0},
      {"-32768.5", -32768, 0},
      {"1E2", 100, 0},
      {"32768", 0, err::kOverflow},
      {"-32769", 0, err::kOverflow},
      {"32767.5", 0, err::kOverflow},
      {"1E999", 0, err::kOverflow},
      {"99999999999999999999", 0, err::kOverflow},
  };
  for (const auto& c : cases) {
    CsvReader reader(c.item);
    if (c.error == 0) {
      EXPECT_EQ(reader.Integer(), c.value) << c.item;
    } else {
      EXPECT_EQ(ErrorNumber([&] { reader.Integer(); }), c.error) << c.item;
    }
  }
}

// The largest single is about 3.4028E38, so 3.5E38 is just too big although a double holds it
// easily.
TEST(CsvReader, SingleBeyondTheSingleRangeIsAnOverflow) {
  for (const char* item : {"1E39", "-1E39", "1E999", "3.5E38"}) {
    CsvReader reader(item);
    EXPECT_EQ(ErrorNumber([&] { reader.Single(); }), err::kOverflow) << item;
  }
}

// Blank lines and blanks at the end are not items, and the byte 1A ends the data even directly
// after an item, as in the last case.
TEST(CsvReader, EndOfData) {
  const struct {
    std::string data;
    int items;  // items that can be read before the end
  } cases[] = {
      {"", 0},
      {"\r\n  \r\n", 0},
      {"\x1a", 0},
      {"5", 1},
      {"5\r\n", 1},
      {"5\r\n\x1a", 1},  // DOS end-of-file mark
      {"5\r\n\x1a\x1a", 1},
      {"5\r\n\r\n   \n", 1},
      {"5\r\n6\x1a", 2},
  };
  for (const auto& c : cases) {
    CsvReader reader(c.data);
    for (int i = 0; i < c.items; ++i) {
      EXPECT_FALSE(reader.AtEnd()) << i;
      EXPECT_EQ(reader.Integer(), 5 + i);
    }
    EXPECT_TRUE(reader.AtEnd());
    // Reading past the end changes nothing, so all three kinds of read report the same error one
    // after another.
    EXPECT_EQ(ErrorNumber([&] { reader.Integer(); }), err::kInputPastEnd);
    EXPECT_EQ(ErrorNumber([&] { reader.Text(); }), err::kInputPastEnd);
    EXPECT_EQ(ErrorNumber([&] { reader.Single(); }), err::kInputPastEnd);
  }
}

TEST(CsvReader, AFailedNumberReadStillConsumesItsItem) {
  CsvReader reader("abc\r\n7\r\n");
  EXPECT_EQ(ErrorNumber([&] { reader.Integer(); }), err::kTypeMismatch);
  EXPECT_EQ(reader.Integer(), 7);
}

// Any bytes at all: every read either gives an item and moves on, or reports an error; the data
// always runs out.
TEST(CsvReader, ArbitraryBytesAlwaysComeToAnEnd) {
  std::mt19937 random(1234);
  // The octal escape takes three digits, so \0001 is a NUL followed by the digit 1, and the s
  // suffix keeps the text from ending at that NUL.
  const std::string alphabet = "\"\", \r\n\x1a\0001-.E+9aZ\xff"s;
  for (int round = 0; round < 2000; ++round) {
    std::string data(random() % 24, ' ');
    for (char& c : data) c = alphabet[random() % alphabet.size()];
    CsvReader reader(data);
    int reads = 0;
    for (;; ++reads) {
      // Items cannot outnumber the bytes by more than this, so a larger count means a read that
      // did not move on; without the limit the loop would spin forever.
      ASSERT_LE(reads, static_cast<int>(data.size()) + 1) << "no progress";
      const int kind = reads % 3;
      const int error = ErrorNumber([&] {
        if (kind == 0) reader.Text();
        if (kind == 1) reader.Single();
        if (kind == 2) reader.Integer();
      });
      if (error == err::kInputPastEnd) break;
      ASSERT_TRUE(error == 0 || error == err::kTypeMismatch || error == err::kOverflow) << error;
    }
    EXPECT_TRUE(reader.AtEnd());
  }
}

}  // namespace
}  // namespace pk
