// The year at a glance: one self-contained XHTML page (no script, nothing fetched, charts in
// inline SVG) that a household looks at together or prints on A4 or Letter.
#pragma once

#include <string>

#include "export/entries.h"

namespace pk {

std::string HtmlPage(const Ledger& ledger, int year);

}  // namespace pk
