// The years a household kept: the working folder (the current year) and every year-end set
// kept in drive A:'s history/, each read whole and read-only, oldest first. A set that cannot
// be read is left out with a warning; the export goes on with the others.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "export/budget_folder.h"
#include "export/entries.h"

namespace pk {

struct KeptYear {
  int year = 0;
  std::string source;   // "the working folder", or the set's name in history/
  bool closed = false;  // a year-end set: the year is over
  BudgetFolder folder;
  Ledger ledger;  // points into `folder`: a KeptYear is not copied once read
};

struct KeptYears {
  std::vector<std::unique_ptr<KeptYear>> years;  // oldest first; the working folder last
  std::vector<std::string> warnings;             // one line each, for standard error
  std::vector<std::filesystem::path> folders;    // every folder read
};

// The year a year-end set closes, from the date of its name and the latest month it holds
// (the begun month, or the latest entry): the year of the date when the date is in July to
// December and the set holds no later month; otherwise the year before (a year is ended once
// it is over, so a set of January to June closes the year before).
int YearClosedBy(const std::string& stamp, int latest_month);
int LatestMonth(const KeptYear& year);

struct YearsRequest {
  std::filesystem::path drive_a;
  // How long to wait for a backup, an end of year or a restore of another PURSEKEEP to let go
  // of drive A:.
  std::chrono::milliseconds drive_a_wait{0};
  int working_year = 0;                  // 0: from the sets and today's date
  int this_year = 0, this_month = 0;     // today
  std::map<std::string, int> set_years;  // a set's name, or its leading date, and its year
};

// Reads the working folder of `working` (locked by the caller; raises ExportError as a
// one-year export does) and the year-end sets of `request.drive_a`, under drive A:'s lock (an
// ExportError when another PURSEKEEP holds it all the wait).
KeptYears ReadKeptYears(const Files& working, const YearsRequest& request);

}  // namespace pk
