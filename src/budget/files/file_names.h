// The names of the budget program's files in the current folder, spelled as the program
// creates them (existing files are matched case-blind by Files).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "budget/model/month_index.h"

namespace pk {

constexpr std::string_view kConfigFile = "$config.dat";
constexpr std::string_view kBalancesFile = "$account.bal";
constexpr std::string_view kDebitsFile = "debits.dat";
constexpr std::string_view kCreditsFile = "credits.dat";
constexpr std::string_view kDebitIndexFile = "debits.idx";
constexpr std::string_view kCreditIndexFile = "credits.idx";
// The files of each month index: the index itself and the records its entries point at.
constexpr std::string_view IndexFileOf(MonthIndexKind kind) {
  return kind == MonthIndexKind::kDebits ? kDebitIndexFile : kCreditIndexFile;
}
constexpr std::string_view RecordsFileOf(MonthIndexKind kind) {
  return kind == MonthIndexKind::kDebits ? kDebitsFile : kCreditsFile;
}
constexpr std::string_view kMemosFile = "$account.inf";
// The configuration and the balances of versions 1.x and 2.x, which pursekep-convert turns
// into $config.dat and $account.bal.
constexpr std::string_view kEarlierConfigFile = "config.dat";
constexpr std::string_view kEarlierBalancesFile = "accounts.bal";
// Posted entries not yet in their month index (see pending_entries.h).
constexpr std::string_view kPendingFile = "pursekep.pnd";
// The entries pursekep-import brought in, waiting to be posted (see import_queue.h), and where a
// damaged queue is set aside, for the user to look at.
constexpr std::string_view kImportQueueFile = "pursekep.que";
constexpr std::string_view kDamagedQueueFile = "pursekep.que.bad";

// The earlier version's files and the converter's temporary names: pursekep-convert changes
// them in the same folder under its own undo journal, which this program undoes when it is the
// first to start after a crash.
constexpr std::string_view kConverterFiles[] = {"config.dat",  "accounts.bal", "pursecfg.exe",
                                                "ndebits.dat", "ncredits.dat", "ndebits.idx"};

// The budget program's own files in its folder (and on drive A:), which a printer destination
// may never be: a report appended to one would damage it.
inline std::vector<std::string> OwnFileNames() {
  return {std::string(kConfigFile),  std::string(kBalancesFile),   std::string(kDebitsFile),
          std::string(kCreditsFile), std::string(kDebitIndexFile), std::string(kCreditIndexFile),
          std::string(kMemosFile),   std::string(kPendingFile),    std::string(kImportQueueFile)};
}

}  // namespace pk
