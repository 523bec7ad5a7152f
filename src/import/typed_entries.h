// The entries typed into the forms, as the match compares them with a statement's.
#pragma once

#include <vector>

#include "import/entry_matching.h"
#include "platform/files.h"

namespace pk::import {

// The checks and debits of debits.dat and the deposits of credits.dat, without the program's
// own records (notations, transfers, month-begin markers, removed entries). The files keep
// no year: a month up to the begun one is of `begun_year`, a later one of the year before
// (a folder whose year was not ended).
std::vector<BookEntry> TypedEntries(const Files& files, int begun_year, int begun_month);

}  // namespace pk::import
