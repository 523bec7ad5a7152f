// What a record of the transaction files means: the kind of entry its ID No. and receiving
// account make it, for every reader of the files (screens, reports, the exporter).
#pragma once

#include <string_view>

namespace pk {

enum class EntryKind {
  kDebit,       // a check or debit charged to an account
  kCredit,      // a deposit or credit of an income (every live record of credits.dat)
  kTransfer,    // money moved from one account to another
  kMonthBegun,  // the marker of a begun month
  kCarried,     // the balance an account carried into a begun month
  kSurplus,     // what a deposit brought beyond its budget, added to Expendable
  kShortfall,   // what a deposit fell short of its budget, taken from Expendable
  kCorrection,  // a corrected or removed credit's difference, added to or taken from Expendable
};

// The receiving account of a notation of the Expendable balance: 99 when it raised the
// balance, 0 ("00") when it lowered it. Any other is the account a transfer went to.
constexpr int kReceivingRaised = 99;
constexpr int kReceivingLowered = 0;

// The item of the notation that a corrected or removed credit leaves.
constexpr std::string_view kCreditCorrectionItem = "Credit Correction";

// The kind of a live (not removed) record of debits.dat: the begin marker, a carried balance
// ("++++" or "----"), a notation ("*": of the Expendable balance when its receiving account is
// 99 or 0, else a transfer), else a debit. `item` is the record's item without its trailing
// blanks.
EntryKind DebitRecordKind(std::string_view id, int receiving, std::string_view item);

}  // namespace pk
