#include "export/years.h"

#include <algorithm>
#include <system_error>

#include "basic/error.h"
#include "budget/files/backup_sets.h"
#include "export/export_error.h"

namespace pk {

namespace fs = std::filesystem;

namespace {

int Digits(const std::string& text, size_t at, size_t length) {
  int value = 0;
  for (const char c : text.substr(at, length)) value = value * 10 + (c - '0');
  return value;
}

// The year given for a set on the command line, by its whole name or its leading date.
const std::pair<const std::string, int>* GivenYear(const YearsRequest& request,
                                                   const std::string& name) {
  for (const auto& given : request.set_years)
    if (name == given.first || (given.first.size() >= 10 && name.starts_with(given.first)))
      return &given;
  return nullptr;
}

std::unique_ptr<KeptYear> ReadYear(const Files& files, std::string source, bool closed) {
  auto year = std::make_unique<KeptYear>();
  year->source = std::move(source);
  year->closed = closed;
  try {
    year->folder = ReadBudgetFolder(files);
  } catch (const BasicError& e) {
    // A file that could not even be opened (a folder in its place, no permission).
    throw ExportError(files.dir().string() + ": " + e.what() + " (error " +
                      std::to_string(e.number()) + ")");
  }
  year->ledger = ReadEntries(year->folder);
  return year;
}

}  // namespace

int YearClosedBy(const std::string& stamp, int latest_month) {
  const int year = Digits(stamp, 0, 4), month = Digits(stamp, 5, 2);
  return month >= 7 && latest_month <= month ? year : year - 1;
}

int LatestMonth(const KeptYear& year) {
  int latest = year.folder.state.CurrentMonth;
  for (const Entry& e : year.ledger.entries) latest = std::max(latest, e.month);
  return latest;
}

KeptYears ReadKeptYears(const Files& working, const YearsRequest& request) {
  KeptYears kept;
  std::error_code ec;
  std::vector<std::unique_ptr<KeptYear>> sets;
  std::vector<std::string> given_used;
  FolderLock lock;           // held while the sets are read, as a backup holds it while it writes
  size_t year_end_sets = 0;  // found in drive A:'s history, sound or not
  if (!request.drive_a.empty() && fs::is_directory(request.drive_a / kHistoryFolder, ec)) {
    lock = working.LockOther(request.drive_a, request.drive_a_wait);
    if (lock.busy())
      throw ExportError("drive A: (" + request.drive_a.string() +
                        ") is in use by another PURSEKEEP: export again when it is done");
    const Files drive_a(request.drive_a);
    for (const KeptSet& set : KeptSets(drive_a)) {
      if (set.kind != SetKind::kYearEnd) continue;  // backups and the like are no years
      ++year_end_sets;
      const fs::path dir = request.drive_a / kHistoryFolder / set.name;
      if (fs::equivalent(dir, working.dir(), ec)) continue;  // -C named the set: it is read once
      const Files files(dir);
      try {
        for (const std::string_view name : kSetFiles)
          if (!files.Exists(name))
            throw ExportError(dir.string() + " is incomplete: " + std::string(name) +
                              " is missing");
        auto year = ReadYear(files, set.name, true);
        const auto* given = GivenYear(request, set.name);
        if (given) given_used.push_back(given->first);
        year->year = given ? given->second : YearClosedBy(set.stamp, LatestMonth(*year));
        kept.folders.push_back(dir);
        sets.push_back(std::move(year));
      } catch (const ExportError& e) {
        kept.warnings.push_back("year-end set \"" + set.name + "\" left out: " + e.what());
      }
    }
  }
  // Asked for every year and given one: the user hears where no earlier year was found (the
  // first year of a budget, or another drive A: than the one the sets are in).
  if (year_end_sets == 0)
    kept.warnings.push_back("no year-end set in " + (request.drive_a / kHistoryFolder).string() +
                            ": only the working folder's year is exported");
  for (const auto& given : request.set_years)
    if (std::find(given_used.begin(), given_used.end(), given.first) == given_used.end())
      throw ExportError("--year " + given.first + "=" + std::to_string(given.second) +
                        ": no year-end set of that name in " +
                        (request.drive_a / kHistoryFolder).string());

  // One set a year: of two sets of one year, the later one (an end of year done again after a
  // restore, say) is taken.
  std::stable_sort(sets.begin(), sets.end(),
                   [](const auto& a, const auto& b) { return a->year < b->year; });
  for (size_t i = 0; i + 1 < sets.size();) {
    if (sets[i]->year != sets[i + 1]->year) {
      ++i;
      continue;
    }
    kept.warnings.push_back("year-end set \"" + sets[i]->source + "\" left out: \"" +
                            sets[i + 1]->source + "\" is a later set of " +
                            std::to_string(sets[i]->year) +
                            " (give --year SET=YYYY where a set is of another year)");
    sets.erase(sets.begin() + static_cast<std::ptrdiff_t>(i));
  }

  auto current = ReadYear(working, "the working folder", false);
  int year = request.working_year;
  if (year == 0) {
    // As for a set, with today as its date: a folder that holds a month later than this one
    // is still last year's.
    year = LatestMonth(*current) > request.this_month ? request.this_year - 1 : request.this_year;
    if (!sets.empty()) year = std::max(year, sets.back()->year + 1);
  }
  current->year = year;
  while (!sets.empty() && sets.back()->year >= year) {
    kept.warnings.push_back("year-end set \"" + sets.back()->source + "\" left out: it is of " +
                            std::to_string(sets.back()->year) + ", not before the working " +
                            "folder's year " + std::to_string(year));
    sets.pop_back();
  }
  kept.years = std::move(sets);
  kept.years.push_back(std::move(current));
  kept.folders.push_back(working.dir());
  return kept;
}

}  // namespace pk
