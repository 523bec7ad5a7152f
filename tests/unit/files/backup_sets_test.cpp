// Drive A:'s history of kept sets: names unique and in the order the sets were made, even
// within one minute; the newest ten backups kept and every year-end set; a set that cannot be
// copied whole leaves nothing behind.
#include "budget/files/backup_sets.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pk {
namespace {

namespace fs = std::filesystem;

// Each test gets a folder of its own, with a full set of files in work and an empty drive-a.
class History : public ::testing::Test {
 protected:
  static fs::path MakeRoot() {
    std::string pattern = (fs::temp_directory_path() / "pk-history-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, so it needs the string's own writable
    // buffer.
    const fs::path root = mkdtemp(pattern.data());
    fs::create_directory(root / "work");
    fs::create_directory(root / "drive-a");
    return root;
  }
  History() {
    // Every file holds its own name as its content, which makes a complete set without any budget
    // data.
    for (std::string_view name : kSetFiles)
      std::ofstream(root_ / "work" / std::string(name), std::ios::binary) << name << "\r\n";
  }
  ~History() override { fs::remove_all(root_); }
  // The names stay in the order KeptSets returns them, so comparing them also tests that order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const KeptSet& set : KeptSets(drive_a)) names.push_back(set.name);
    return names;
  }
  // Lists whatever lies in the history folder, set or not, so leftovers of a failed or pruned set
  // show up. The iterator throws if the folder does not exist.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_ / "drive-a" / "history"))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Must stay declared before work and drive_a, whose initializers use it.
  fs::path root_ = MakeRoot();
  Files work{root_ / "work"};
  Files drive_a{root_ / "drive-a"};
};

// The number counts all sets of the minute, whatever their kind: the year-end set is the first, so
// the first backup is already 2. Sorting by name would put backup 2 before year-end, which the
// expected order rules out. A new minute starts again without a number.
TEST_F(History, SetsOfOneMinuteAreNumberedInTheOrderTheyWereMade) {
  EXPECT_EQ(KeepSet(work, drive_a, SetKind::kYearEnd, "2026-12-20 15.04"),
            "2026-12-20 15.04 year-end");
  EXPECT_EQ(KeepSet(work, drive_a, SetKind::kBackup, "2026-12-20 15.04"),
            "2026-12-20 15.04 backup 2");
  EXPECT_EQ(KeepSet(work, drive_a, SetKind::kBackup, "2026-12-20 15.04"),
            "2026-12-20 15.04 backup 3");
  EXPECT_EQ(KeepSet(work, drive_a, SetKind::kBeforeRestore, "2026-12-20 15.05"),
            "2026-12-20 15.05 before restore");
  EXPECT_EQ(Names(), (std::vector<std::string>{
                         "2026-12-20 15.04 year-end", "2026-12-20 15.04 backup 2",
                         "2026-12-20 15.04 backup 3", "2026-12-20 15.05 before restore"}));
  for (const std::string& name : Names())
    for (std::string_view file : kSetFiles)
      EXPECT_TRUE(fs::is_regular_file(root_ / "drive-a" / "history" / name / std::string(file)));
}

TEST_F(History, NewestTenBackupsAreKeptAndEveryYearEnd) {
  KeepSet(work, drive_a, SetKind::kYearEnd, "2025-12-31 20.00");
  // Made after the year-end set but stamped earlier, so it must be listed before it.
  KeepSet(work, drive_a, SetKind::kEarlier, "2025-01-02 10.00");
  // Minutes 10 to 21 make twelve backups, pruned after each one. At the end those of 13 to 21 are
  // left, while the much older year-end and earlier sets remain.
  for (int minute = 10; minute < 22; ++minute) {
    KeepSet(work, drive_a, SetKind::kBackup, "2026-01-05 09." + std::to_string(minute));
    PruneBackups(drive_a);
  }
  KeepSet(work, drive_a, SetKind::kBeforeRestore, "2026-01-05 09.30");
  PruneBackups(drive_a);
  std::vector<std::string> expected = {"2025-01-02 10.00 earlier", "2025-12-31 20.00 year-end"};
  for (int minute = 13; minute < 22; ++minute)
    expected.push_back("2026-01-05 09." + std::to_string(minute) + " backup");
  expected.push_back("2026-01-05 09.30 before restore");
  EXPECT_EQ(Names(), expected);
  EXPECT_EQ(Entries().size(), expected.size()) << "nothing but the sets is left";
  // Folders of the user's own in the history are no sets and are left alone.
  fs::create_directory(root_ / "drive-a" / "history" / "my notes");
  PruneBackups(drive_a);
  EXPECT_EQ(Names(), expected);
}

TEST_F(History, SetThatCannotBeCopiedWholeLeavesNothing) {
  // One file gone from work makes the set incomplete, and the empty name returned is how KeepSet
  // reports that.
  fs::remove(root_ / "work" / "debits.idx");
  EXPECT_EQ(KeepSet(work, drive_a, SetKind::kBackup, "2026-12-20 15.04"), "");
  EXPECT_TRUE(Entries().empty());
  // Taking only what is there (the set a restore replaces) works.
  EXPECT_EQ(KeepSet(work, drive_a, SetKind::kBeforeRestore, "2026-12-20 15.04", false),
            "2026-12-20 15.04 before restore");
  EXPECT_FALSE(fs::exists(root_ / "drive-a" / "history" / Names()[0] / "debits.idx"));
}

TEST_F(History, TopSetIsKeptOnlyWhenNoSetHoldsItYet) {
  // Puts a set directly in drive-a, outside the history, where KeepTopSet looks for it.
  for (std::string_view name : kSetFiles) work.CopyTo(name, drive_a, name);
  EXPECT_TRUE(KeepTopSet(drive_a));
  ASSERT_EQ(KeptSets(drive_a).size(), 1u);
  EXPECT_EQ(KeptSets(drive_a)[0].kind, SetKind::kEarlier);
  // The second call also returns true although it adds nothing: the result says that the set is
  // held, not that it was copied now.
  EXPECT_TRUE(KeepTopSet(drive_a));
  EXPECT_EQ(KeptSets(drive_a).size(), 1u) << "kept once";
}

}  // namespace
}  // namespace pk
