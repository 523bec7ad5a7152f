/*
 * Draws the main menu and runs the operation chosen from it. The box is measured once from the
 * item texts, and the drawing helpers place everything relative to it. The loop keeps one current
 * item, numbered from 1, and repaints just the lines whose highlight changes. Operations return
 * here when done, and the loop is left only by a throw.
 */
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "basic/numbers.h"
#include "basic/text.h"
#include "convert/operations.h"
#include "convert/screens.h"
#include "platform/color_slots.h"

namespace pk::convert {

namespace {

constexpr std::array<std::string_view, 5> kItems = {
    "Convert V1.x to V3.0", "Convert V2.x to V3.0", "Reassign Account #'s",
    "Delete All Unused Files", "Exit Convert Program"};

struct MenuBox {
  int top, bottom, left, right, width;
};

// Centres the box around the longest item. With five items and a width of 23, top is 18 / 2 = 9,
// bottom 15, left 51 / 2 = 25.5 rounded to 26, and right 56. The 7 extra columns hold the border,
// the item's two blanks on either side and a spare column at each edge.
MenuBox Geometry() {
  int width = 0;
  for (std::string_view item : kItems) width = std::max(width, static_cast<int>(item.size()));
  const int n = static_cast<int>(kItems.size());
  MenuBox box{};
  box.width = width;
  box.top = RoundToInt((23 - n) / 2.0);
  box.bottom = box.top + n + 1;
  box.left = RoundToInt((74 - width) / 2.0);
  box.right = box.left + width + 7;
  return box;
}

void DrawItem(Converter& cv, const MenuBox& box, int item, bool highlighted) {
  const ColorScheme& c = cv.colors;
  if (highlighted) {
    cv.Color(c.ColorC[color_c::kBright], c.ColorA[color_a::kHighlightBack]);
  } else {
    cv.Color(c.ColorA[color_a::kDesktop], c.ColorB[color_b::kMenuItemBack]);
  }
  const std::string text =
      "  " + FitField(kItems[static_cast<size_t>(item - 1)], static_cast<size_t>(box.width)) + "  ";
  cv.screen.PrintAt(box.top + item, box.left + 2, text);
}

void DrawMenu(Converter& cv, const MenuBox& box) {
  const ColorScheme& c = cv.colors;
  cv.screen.Frame(box.top, box.left, box.bottom, box.right, c.BoxAttr[box_attr::kMainMenu]);
  cv.screen.BlankRect(box.top + 1, box.left + 1, box.bottom - 1, box.right - 1,
                      c.BoxAttr[box_attr::kMainMenu]);
  for (int i = 1; i <= static_cast<int>(kItems.size()); ++i) DrawItem(cv, box, i, false);
  // Without colour, a strip in the desktop colour is painted two columns wide to the left of the
  // box and one row high below it, outside the frame.
  if (!c.colour) {
    cv.Color(c.ColorA[color_a::kDesktop], c.ColorA[color_a::kDesktop]);
    for (int row = box.top + 1; row <= box.bottom + 1; ++row) {
      cv.screen.PrintAt(row, box.left - 2, "  ");
    }
    cv.screen.PrintAt(box.bottom + 1, box.left,
                      std::string(static_cast<size_t>(box.right - 1 - box.left), ' '));
  }
}

}  // namespace

void RunMenu(Converter& cv) {
  const MenuBox box = Geometry();
  const int n = static_cast<int>(kItems.size());
  DrawMenu(cv, box);
  int current = 1;
  DrawItem(cv, box, current, true);
  for (;;) {
    cv.screen.Locate(1, 1);
    const Key k = cv.console.GetKey();
    // The cursor keys as keys: the letters "P" and "H" share their codes.
    if (k.extended && (k.code == key::kDown || k.code == key::kUp)) {
      DrawItem(cv, box, current, false);
      // Wraps at both ends: with five items, Down on 5 gives 5 % 5 + 1 = 1, and Up on 1 gives 4 %
      // 5 + 1 = 5.
      current = k.code == key::kDown ? current % n + 1 : (current + n - 2) % n + 1;
      DrawItem(cv, box, current, true);
      continue;
    }
    if (k.code != key::kEnter) continue;
    DrawItem(cv, box, current, false);
    switch (current) {
      case 1:
        ConvertVersion1(cv);
        break;
      case 2:
        ConvertVersion2(cv);
        break;
      case 3:
        ReassignAccounts(cv);
        break;
      case 4:
        DeleteUnusedFiles(cv);
        break;
      default:
        EndProgram(cv);
    }
    // After any operation the highlight moves to the exit item, and the title and footer are put
    // back because the operation may have replaced them.
    current = n;
    DrawItem(cv, box, current, true);
    ShowTitle(cv, kDefaultTitle);
    ShowFooter(cv, DefaultFooter());
  }
}

}  // namespace pk::convert
