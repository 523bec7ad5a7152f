// The budget at a glance: self-contained XHTML pages (no script, nothing fetched, charts in
// inline SVG) that a household looks at together or prints on A4 or Letter.
#pragma once

#include <string>
#include <vector>

#include "export/entries.h"
#include "export/years.h"

namespace pk {

// One year.
std::string HtmlPage(const Ledger& ledger, int year);

// Every year kept: a summary of each year, each account's spending year by year beside its
// yearly budget, then each year's sections as HtmlPage has them.
std::string YearsPage(const std::vector<const KeptYear*>& years);

}  // namespace pk
