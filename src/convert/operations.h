// The operations of the converter's menu.
#pragma once

#include "convert/context.h"

namespace pk::convert {

// "Convert V1.x to V3.0".
void ConvertVersion1(Converter& cv);
// "Convert V2.x to V3.0".
void ConvertVersion2(Converter& cv);
// "Reassign Account #'s".
void ReassignAccounts(Converter& cv);
// "Delete All Unused Files": ends the program when the user confirms twice.
void DeleteUnusedFiles(Converter& cv);

// The menu; ends the program through "Exit Convert Program".
[[noreturn]] void RunMenu(Converter& cv);

}  // namespace pk::convert
