// "Delete All Unused Files": removes the files of the earlier version after two questions, all
// three or none: a file that cannot be removed (an immutable one, a link in its place) puts
// back the others and is named in the message box, and the converter goes on.

#include <optional>
#include <string>

#include "basic/error.h"
#include "basic/text.h"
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
  if (!files.Exists("$config.dat")) {
    return ShowConverterMessage(cv, "Files Have Not Been Converted!");
  }
  const ColorScheme& c = cv.colors;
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
      std::optional<std::string> stayed;
      try {
        FileAction removal(files);  // all three files go, or none
        for (const char* name : {"pursecfg.exe", "config.dat", "accounts.bal"}) {
          if (!files.Exists(name) || files.Delete(name)) continue;
          stayed = name;
          throw BasicError(err::kPathFileAccess, std::string(name) + ": not deleted");
        }
      } catch (const BasicError&) {
        if (!stayed) throw;  // the removal could not be ended: the error box
      }
      if (stayed) {
        cv.screen.Restore(saved);
        const std::string file = ToUpper(*stayed);
        return ShowConverterMessage(cv, file + " could not be deleted!");
      }
      static constexpr std::string_view kComplete = "--==CONVERSION COMPLETE==--";
      cv.Color(7, 0);
      cv.screen.Clear();
      cv.screen.PrintAt(11, 27, kComplete);
      cv.screen.Locate(14, 1);
      cv.farewell = std::string(kComplete) + "\n\n\n";
      throw ProgramEnd(0);
    }
  }
  cv.screen.Restore(saved);
}

}  // namespace pk::convert
