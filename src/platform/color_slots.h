// The slots of the four colour tables both programs fill (ColorA, ColorB, ColorC of text
// colours, BoxAttr of text attributes), named for what each colours. The tables are indexed
// from 1; slot 0 is unused.
#pragma once

#include <cstddef>

namespace pk {

// The attribute of message boxes and a few notices, white on red on every display (monochrome
// too): it is no slot of the tables.
constexpr int kWhiteOnRedAttr = 79;

namespace color_a {
enum Slot : size_t {
  kDesktop = 1,    // title and footer lines, list windows; list and menu text on color_b::kNormal
  kWarningBack,    // warning and error boxes
  kEditMenuText,   // items of the configuration edit menus
  kLabelBack,      // labels of entry forms and input dialogs
  kHighlightBack,  // highlighted menu items, lists in frames; field text on color_b::kNormal
  kSelectedText,   // the selected line of the choose-entry lists
};
}  // namespace color_a

namespace color_b {
enum Slot : size_t {
  kNormal = 1,    // normal text; behind field text and reverse lines
  kSelectedBack,  // behind the selected line of the choose-entry lists
  kMenuItemBack,  // behind main-menu and edit-menu items
  kShade,         // the light-shade fill of the loading screen, the reports menu
  kListLine,      // lines of account, income and balance lists
};
}  // namespace color_b

namespace color_c {
enum Slot : size_t {
  kBright = 1,  // titles, highlighted items, box texts
  kWarning,     // warning text on color_a::kWarningBack
};
}  // namespace color_c

namespace box_attr {
enum Slot : size_t {
  kWindow = 1,     // loading-screen bars, the error box's inside, list windows
  kMainMenu,       // the main menu and the configuration edit menus
  kSubMenu,        // the utilities, balances, reports and list menus
  kConfigList,     // configuration lists and balance pop-ups
  kDisplaySwitch,  // the display-switch question
  kField,          // every input field of the field editor
  kForm,           // entry forms and input dialogs
  kErrorScreen,    // error screens and month-cycle warnings
  kAlert,          // the exit dialogue, the invalid-entry box, removal confirmations
};
}  // namespace box_attr

}  // namespace pk
