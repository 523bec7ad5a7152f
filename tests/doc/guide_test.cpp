// The user guide against the programs: every message box text of both programs has its entry
// in the guide's Messages chapter (and every entry is a text the programs show), and the guide
// fits in 78 columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "guide_text.h"
#include "message_texts.h"

namespace pk::doc {
namespace {

const std::filesystem::path kRoot = PK_SOURCE_ROOT;
// Built from kRoot, so it has to stay below it: constants of one file are initialised from top to
// bottom.
const std::filesystem::path kGuide = kRoot / "doc" / "PURSEKEP.DOC";

// Puts the program's name before each text, so that a text credited to the wrong program fails the
// comparison too. The order is that of the scan.
std::vector<std::string> Shown(const MessageScan& scan) {
  std::vector<std::string> shown;
  for (const MessageText& m : scan.texts) shown.push_back(m.program + ": " + m.Shown());
  return shown;
}

// Each case pairs a piece of source with the texts the scan must find in it, in order. A part
// known only at run time becomes a word in parentheses, both arms of a conditional count, a
// constant may be defined after its use, and adjacent literals are joined. The last case expects
// nothing: a declaration and a call inside a comment show no message.
TEST(MessageScan, FindsTheTextOfEveryKindOfCall) {
  const struct {
    const char* source;
    std::vector<std::string> texts;
  } cases[] = {
      {R"(ShowMessage(program, "Drive A: is not ready.");)", {"pursekep: Drive A: is not ready."}},
      {R"(constexpr std::string_view kTooMuch = "Expenses would exceed your Income!";
          void f() { ShowMessage(program_, std::string(kTooMuch)); })",
       {"pursekep: Expenses would exceed your Income!"}},
      {R"(ShowMessage(program, "You Cannot Begin " + name + " Again!");)",
       {"pursekep: You Cannot Begin (name) Again!"}},
      {R"(ShowMessage(program, month > s.CurrentMonth ? "This month has not been begun!"
                                                    : "This month has been closed out!");)",
       {"pursekep: This month has not been begun!", "pursekep: This month has been closed out!"}},
      {R"(ShowMessage(program, a ? std::string(kA) : "B!"); constexpr const char* kA = "A!";)",
       {"pursekep: A!", "pursekep: B!"}},
      {R"(setup.missing_message = "CREDITS.DAT file does not exist!";
          ShowMessage(program, std::string(setup.missing_message));)",
       {"pursekep: CREDITS.DAT file does not exist!"}},
      {R"(if (bad) FatalMessage(program, "Data for previous version found!");)",
       {"pursekep: Data for previous version found!"}},
      {R"(ShowConverterMessage(cv, "CONFIG.DAT file was not found!", 1);)",
       {"pursekep-convert: CONFIG.DAT file was not found!"}},
      {R"(ShowMessage(program, "Two " "pieces, \"quoted\"");)",
       {"pursekep: Two pieces, \"quoted\""}},
      {R"(void ShowMessage(Program& program, std::string text);
          // ShowMessage(program, "An old text");)",
       {}},
  };
  for (const auto& c : cases) {
    // Every case is scanned as a source of its own, so a constant of one case cannot supply the
    // text of another.
    const MessageScan scan = ScanSources({{"a.cpp", c.source}});
    EXPECT_EQ(Shown(scan), c.texts) << c.source;
    // Nothing may be left unresolved either; for the last case this means that the declaration is
    // not reported as a call with an unreadable text.
    EXPECT_TRUE(scan.unknown.empty()) << c.source;
  }
}

TEST(MessageScan, ATextItCannotTellIsReportedWithItsPlace) {
  const MessageScan scan = ScanSources({{"src/x.cpp", "\n\nShowMessage(program, text);"}});
  EXPECT_TRUE(scan.texts.empty());
  // An ASSERT, since the next line reads element 0 and must not run on an empty list.
  ASSERT_EQ(scan.unknown.size(), 1u);
  EXPECT_EQ(scan.unknown[0].where, "src/x.cpp:3");
}

// Only quoted lines under a "Message boxes of" heading are entries, and the heading names their
// program. The guide here has one quoted line before the first such heading and one under "Other
// boxes"; both must be left out, which leaves two of the four.
TEST(GuideEntries, AreTheQuotedLinesUnderTheMessageBoxHeadings) {
  const std::vector<std::string> guide = {
      "7. MESSAGES",
      "\"Not an entry\"",
      "7.1 Message boxes of pursekep",
      "",
      "\"Drive A: is not ready.\"",
      "    The folder is missing.",
      "7.2 Message boxes of pursekep-convert",
      "\"Version 3.0 Files Exist!\"",
      "7.3 Other boxes",
      "\"Invalid Data Entry!\"",
  };
  const auto entries = MessageEntries(guide);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].program, "pursekep");
  EXPECT_EQ(entries[0].text, "Drive A: is not ready.");
  EXPECT_EQ(entries[0].line, 5);
  EXPECT_EQ(entries[1].program, "pursekep-convert");
  EXPECT_EQ(entries[1].text, "Version 3.0 Files Exist!");
}

TEST(GuideEntries, AWordInParenthesesStandsForAHole) {
  const MessageText message{
      "pursekep", "", {{false, "You Cannot Begin "}, {true, "name"}, {false, " Again!"}}};
  // The word in the parentheses is free: (month) fits the hole called name. The hole itself may
  // not be missing, and the fixed parts must agree to the last character, as the next two checks
  // show.
  EXPECT_TRUE(EntryMatches("You Cannot Begin (month) Again!", message));
  EXPECT_FALSE(EntryMatches("You Cannot Begin Again!", message));
  EXPECT_FALSE(EntryMatches("You Cannot Begin (month) Again", message));
  const MessageText plain{"pursekep", "", {{false, "Drive A: is not ready."}}};
  EXPECT_TRUE(EntryMatches("Drive A: is not ready.", plain));
  EXPECT_FALSE(EntryMatches("Drive A: is not ready!", plain));
}

// Goes from the sources to the guide: a message added or reworded in a program fails here until
// the guide has its text.
TEST(Guide, EveryMessageOfBothProgramsHasAnEntry) {
  const MessageScan scan = ScanSources(ReadSources(kRoot));
  // A text that cannot be read would otherwise drop out of the comparison unnoticed. ADD_FAILURE
  // does not stop the test, so one run names them all.
  for (const UnknownText& unknown : scan.unknown)
    ADD_FAILURE() << unknown.where
                  << ": a message box whose text the guide check cannot read: " << unknown.reason
                  << ". Give the text as a literal or a kName constant.";
  // The scan reads the real calls: one that every version shows must be among them.
  ASSERT_NE(
      std::find(Shown(scan).begin(), Shown(scan).end(), "pursekep: This month has not been begun!"),
      Shown(scan).end());
  const auto entries = MessageEntries(ReadLines(kGuide));
  for (const MessageText& message : scan.texts) {
    const bool listed = std::any_of(entries.begin(), entries.end(), [&](const GuideEntry& e) {
      // The program has to agree as well: an entry under the other program's heading does not
      // count.
      return e.program == message.program && EntryMatches(e.text, message);
    });
    EXPECT_TRUE(listed) << "doc/PURSEKEP.DOC has no entry for the message \"" << message.Shown()
                        << "\" (" << message.where << "): add it under the heading \"Message "
                        << "boxes of " << message.program
                        << "\", as the text between double quotes on a line of its own "
                        << "(a word in parentheses for a part filled in at run time), with its "
                        << "cause and what to do";
  }
}

// The opposite direction: an entry left behind after its message was reworded or removed fails
// here, with its line in the guide.
TEST(Guide, EveryEntryIsAMessageOfItsProgram) {
  const MessageScan scan = ScanSources(ReadSources(kRoot));
  for (const GuideEntry& entry : MessageEntries(ReadLines(kGuide))) {
    const bool shown = std::any_of(scan.texts.begin(), scan.texts.end(), [&](const MessageText& m) {
      return m.program == entry.program && EntryMatches(entry.text, m);
    });
    EXPECT_TRUE(shown) << "doc/PURSEKEP.DOC:" << entry.line << ": \"" << entry.text
                       << "\" is no message box text of " << entry.program;
  }
}

TEST(Guide, FitsInSeventyEightColumns) {
  const auto lines = ReadLines(kGuide);
  // An empty guide would pass the loop below without a single check.
  ASSERT_FALSE(lines.empty());
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // Characters, not bytes: the pictures hold frame characters of three bytes each.
    const auto columns = std::count_if(line.begin(), line.end(), [](char c) {
      // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted: of E2 94 80, a
      // frame line, only E2 counts, so it makes one column.
      return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    EXPECT_LE(columns, 78) << "doc/PURSEKEP.DOC:" << i + 1 << " is " << columns << " columns";
    // A tab counts as one character above but can take up several columns when shown, so the width
    // check holds only without tabs.
    EXPECT_EQ(line.find_first_of("\t\r"), std::string::npos)
        << "doc/PURSEKEP.DOC:" << i + 1 << " holds a tab or a carriage return";
  }
}

}  // namespace
}  // namespace pk::doc
