#include "budget/model/entry_kinds.h"

#include "budget/model/entry_ids.h"

namespace pk {

EntryKind DebitRecordKind(std::string_view id, int receiving, std::string_view item) {
  if (id == entry_id::kBeginMarker) return EntryKind::kMonthBegun;
  if (id == entry_id::kAddition || id == entry_id::kSubtraction) return EntryKind::kCarried;
  if (!IsNotationId(id)) return EntryKind::kDebit;
  if (receiving != kReceivingRaised && receiving != kReceivingLowered) return EntryKind::kTransfer;
  if (item == kCreditCorrectionItem) return EntryKind::kCorrection;
  return receiving == kReceivingRaised ? EntryKind::kSurplus : EntryKind::kShortfall;
}

}  // namespace pk
