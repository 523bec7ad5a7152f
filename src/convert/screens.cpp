/*
 * Draws the converter's text screens through the Converter passed in, which holds the screen,
 * colours, console and field editor. PrintAt uses the colour last set with Color, so a Color call
 * has to come before the text it is meant for, while Frame and BlankRect take their attribute
 * directly. Boxes that give way again save the cells below them before drawing and restore them
 * afterwards. Paths that end the program go through EndProgram, which clears the screen and
 * throws, so they restore nothing.
 */
#include "convert/screens.h"

#include "basic/error.h"
#include "basic/numbers.h"
#include "platform/color_slots.h"
#include "platform/field_editor.h"

namespace pk::convert {

namespace {

constexpr char kShade = static_cast<char>(176);

// Pads with one light-shade character at each end until 78 long; one too many is dropped
// from the front.
std::string PadLine(std::string_view text) {
  // Each round adds two characters, so an odd length arrives at 79 and loses one. The 41
  // characters of kDefaultTitle become 79 after 19 rounds, then 78 with 18 shades on the left and
  // 19 on the right.
  std::string line(text);
  while (line.size() < 78) line = kShade + line + kShade;
  if (line.size() > 78) line.erase(0, 1);
  return line;
}

}  // namespace

std::string DefaultFooter() {
  // The leading std::string makes each + append a character; on a bare literal, + '\x18' would
  // move the pointer instead.
  return std::string(" Use ") + '\x18' + '\x19' + " to Select Desired Function ";
}

void ShowTitle(Converter& cv, std::string_view text) {
  cv.Color(cv.colors.ColorC[color_c::kBright], cv.colors.ColorA[color_a::kDesktop]);
  // 78 characters from column 2 end at column 79, just inside the frame's sides at columns 1 and
  // 80.
  cv.screen.PrintAt(2, 2, PadLine(text));
}

void ShowFooter(Converter& cv, std::string_view text) {
  cv.Color(cv.colors.ColorC[color_c::kBright], cv.colors.ColorA[color_a::kDesktop]);
  cv.screen.PrintAt(23, 2, PadLine(text));
}

void DrawDesktop(Converter& cv) {
  const ColorScheme& c = cv.colors;
  const bool colour = c.colour;
  // This colour is for the shade rows below and must be set before ShowFooter and ShowTitle set
  // their own.
  cv.Color(c.ColorB[color_b::kShade], c.ColorA[color_a::kDesktop]);
  if (!colour) {
    // The rows run the full 80 columns; the frame drawn last, over rows 4 to 21, then covers their
    // first and last cells.
    for (int row = 5; row <= 20; ++row) cv.screen.PrintAt(row, 1, std::string(80, kShade));
  }
  cv.screen.Frame(1, 1, 3, 80, c.BoxAttr[box_attr::kWindow]);
  cv.screen.Frame(22, 1, 24, 80, c.BoxAttr[box_attr::kWindow]);
  ShowFooter(cv, DefaultFooter());
  ShowTitle(cv, kDefaultTitle);
  cv.screen.Frame(4, 1, 21, 80, c.BoxAttr[box_attr::kWindow]);
  if (colour) cv.screen.BlankRect(5, 2, 20, 79, c.BoxAttr[box_attr::kWindow]);
}

void EndProgram(Converter& cv, int status) {
  cv.Color(7, 0);
  cv.screen.Clear();
  // Leaving by exception unwinds the callers, so code after a call to EndProgram does not run.
  throw ProgramEnd(status);
}

// Centres the text roughly by adding a blank at each end until it has 32 or 33 characters: a
// message of 31 becomes 33 and fills columns 24 to 56. The box has room up to column 59, so a text
// may have at most 36 characters.
void ShowConverterMessage(Converter& cv, std::string text, int esc_status) {
  while (text.size() < 32) text = " " + text + " ";
  const SavedRect saved = cv.screen.Save(9, 18, 16, 60);
  cv.screen.Frame(9, 20, 15, 60, kWhiteOnRedAttr);
  cv.screen.BlankRect(10, 21, 14, 59, kWhiteOnRedAttr);
  cv.Color(15, 4);
  cv.screen.PrintAt(10, 24, text);
  cv.screen.PrintAt(12, 26, "Please correct and try again.");
  cv.screen.PrintAt(14, 23, "<ESC> = Exit   <ENTER> = Continue");
  const Key k = cv.console.GetKey();
  // An extended key can carry the same code as Esc, so both parts of the key are compared.
  if (k.code == key::kEsc && !k.extended) EndProgram(cv, esc_status);
  cv.screen.Restore(saved);
}

void ShowConverterError(Converter& cv, int number) {
  const ColorScheme& c = cv.colors;
  // Nothing is saved here, because EndProgram clears the whole screen.
  cv.screen.Frame(6, 23, 11, 57, c.BoxAttr[box_attr::kErrorScreen]);
  cv.screen.BlankRect(7, 24, 10, 56, c.BoxAttr[box_attr::kWindow]);
  cv.Color(c.ColorC[color_c::kWarning], c.ColorA[color_a::kWarningBack]);
  cv.screen.PrintAt(7, 35, "E R R O R !");
  cv.Color(c.ColorB[color_b::kNormal], c.ColorA[color_a::kDesktop]);
  cv.screen.PrintAt(8, 34, "( 1498 -" + PlainTextInt(number) + ")");
  cv.screen.PrintAt(10, 25, "Press any key to return to DOS.");
  cv.console.Tone(100, 10);
  cv.console.GetKey();
  EndProgram(cv, 1);
}

int AskMonth(Converter& cv) {
  const ColorScheme& c = cv.colors;
  const SavedRect saved = cv.screen.Save(10, 18, 15, 61);
  cv.screen.Frame(10, 20, 14, 61, c.BoxAttr[box_attr::kForm]);
  cv.screen.BlankRect(11, 21, 13, 60, c.BoxAttr[box_attr::kForm]);
  cv.Color(c.ColorC[color_c::kBright], c.ColorA[color_a::kLabelBack]);
  cv.screen.PrintAt(11, 25, "Enter the month during which you");
  cv.screen.PrintAt(12, 25, "made your last entry into the old");
  cv.screen.PrintAt(13, 25, "version of PURSEKEEP (1-12)");
  for (;;) {
    // Every round starts with two blanks, which wipes a refused entry and gives the field its
    // width.
    std::string field = "  ";
    cv.Color(c.ColorA[color_a::kDesktop], c.ColorB[color_b::kNormal]);
    cv.screen.PrintAt(13, 53, field);
    const Key k = cv.editor.Edit(field, 13, 53, c.BoxAttr[box_attr::kField], edit_mode::kUpper);
    const double value = NumericValue(field);
    // Zero is tested before the range, so it ends the program like Esc instead of bringing up the
    // message.
    if ((k.code == key::kEsc && !k.extended) || value == 0) EndProgram(cv);
    // An entry of 13 shows the message and asks again; Esc in that message ends the program with
    // status 0.
    if (value < 1 || value > 12) {
      ShowConverterMessage(cv, "Month must be between 1 and 12.");
      continue;
    }
    cv.screen.Restore(saved);
    return RoundToInt(value);
  }
}

// The cells are saved in the initialiser list, before the body draws over them. The class has no
// destructor that restores them, so the owner must call Close to remove the window.
ConversionWindow::ConversionWindow(Converter& cv, std::string_view line1, std::string_view line2)
    : cv_(cv), saved_(cv.screen.Save(9, 20, 15, 59)) {
  const ColorScheme& c = cv.colors;
  cv.screen.Frame(9, 22, 14, 59, c.BoxAttr[box_attr::kAlert]);
  cv.screen.BlankRect(10, 23, 13, 58, c.BoxAttr[box_attr::kAlert]);
  cv.Color(c.ColorC[color_c::kBright], c.ColorA[color_a::kWarningBack]);
  cv.screen.PrintAt(10, 26, line1);
  cv.screen.PrintAt(11, 26, line2);
  cv.screen.PrintAt(13, 35, "Please Wait!");
}

void ConversionWindow::Complete() {
  const ColorScheme& c = cv_.colors;
  // Wipes the two caption lines and the wait notice, but leaves the frame standing until Close.
  cv_.screen.BlankRect(10, 23, 13, 58, c.BoxAttr[box_attr::kAlert]);
  cv_.Color(c.ColorC[color_c::kBright], c.ColorA[color_a::kWarningBack]);
  cv_.screen.PrintAt(11, 31, "Conversion Complete");
  cv_.screen.PrintAt(12, 30, "Press any key for Menu.");
  cv_.console.GetKey();
}

void ConversionWindow::Close() {
  cv_.screen.Restore(saved_);
}

}  // namespace pk::convert
