// The drive A: message boxes, each with the lines that say which folder (and which files) it
// means: drive A: is a folder here, and a user who sees "not ready" must be able to tell which
// one and why.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "budget/ui/program.h"

namespace pk {

// "Drive A: is not ready." with the folder and what is wrong with it.
void ShowDriveANotReady(Program& program);
// "One or more files missing." with the folder and the files that could not be copied.
void ShowDriveAFilesMissing(Program& program, const std::vector<std::string>& missing);

// A path cut to width by dropping its beginning ("..." stands for it).
std::string ShortenedPath(const std::string& path, size_t width);

}  // namespace pk
