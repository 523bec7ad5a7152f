// "Delete All Unused Files": removes the files of the earlier version after two questions.

#include <string>

#include "basic/error.h"
#include "convert/operations.h"
#include "convert/screens.h"
#include "platform/color_slots.h"

namespace pk::convert {

namespace {

// Extended keys are refused because their codes can equal those of letters. Any other key, Enter
// included, counts as no.
bool IsYes(const Key& k) {
  return !k.extended && (k.code == 'Y' || k.code == 'y');
}

}  // namespace

void DeleteUnusedFiles(Converter& cv) {
  Files& files = cv.files;
  // The new configuration file is the sign that a conversion has been made; without it nothing is
  // offered for deletion.
  if (!files.Exists("$config.dat")) {
    return ShowConverterMessage(cv, "Files Have Not Been Converted!");
  }
  const ColorScheme& c = cv.colors;
  // Saves two columns to the left and one row below the frame as well.
  const SavedRect saved = cv.screen.Save(8, 16, 15, 62);
  cv.screen.Frame(8, 18, 14, 62, c.BoxAttr[box_attr::kErrorScreen]);
  cv.screen.BlankRect(9, 19, 13, 61, c.BoxAttr[box_attr::kErrorScreen]);
  cv.Color(c.ColorC[color_c::kWarning], c.ColorA[color_a::kWarningBack]);
  cv.screen.PrintAt(9, 22, "All previous version files that are");
  cv.screen.PrintAt(10, 22, "not needed will be deleted and further");
  cv.screen.PrintAt(11, 22, "use of $CONVERT will not be possible.");
  cv.screen.PrintAt(13, 31, "Press (y)es or (N)o");
  if (IsYes(cv.console.GetKey())) {
    cv.screen.PrintAt(13, 31, "Are You Sure? (y/N)");
    if (IsYes(cv.console.GetKey())) {
      {
        FileAction removal(files);  // all three files go, or none
        for (const char* name : {"pursecfg.exe", "config.dat", "accounts.bal"}) {
          // Files already absent are skipped, so a missing one does not stop the others.
          if (files.Exists(name)) files.Delete(name);
        }
      }
      static constexpr std::string_view kComplete = "--==CONVERSION COMPLETE==--";
      cv.Color(7, 0);
      cv.screen.Clear();
      cv.screen.PrintAt(11, 27, kComplete);
      cv.screen.Locate(14, 1);
      // The screen is lost when the terminal is given back, so the closing line is also left for
      // the caller to print.
      cv.farewell = std::string(kComplete) + "\n\n\n";
      throw ProgramEnd(0);
    }
  }
  // Reached when either question is answered with no; nothing has been deleted.
  cv.screen.Restore(saved);
}

}  // namespace pk::convert
