// OFX and QFX, the banks' own download: the SGML form of OFX 1.x (a block of KEY:VALUE header
// lines, elements whose values have no end tag) and the XML form of OFX 2.x.
#pragma once

#include <string_view>

#include "import/statement.h"

namespace pk::import {

// The entries (STMTTRN) of every statement in the file, bank and credit card alike. Raises
// StatementError for anything that is not a whole, well-formed OFX file: no <OFX> element, a
// file cut short before </OFX>, a tag that does not close, an entry without a date or amount.
Statement ReadOfx(std::string_view bytes);

// True when the bytes look like OFX (its header, or an <OFX> element near the start).
bool LooksLikeOfx(std::string_view bytes);

}  // namespace pk::import
