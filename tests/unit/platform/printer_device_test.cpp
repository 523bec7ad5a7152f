// The printer device: a file that lines are appended to, or a command they are piped to.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "budget/files/backup_sets.h"
#include "budget/files/file_names.h"
#include "budget/files/import_queue.h"
#include "platform/devices.h"

namespace pk {
namespace {

namespace fs = std::filesystem;

class PrinterDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/pk-printer-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  Devices Make(const std::string& destination) {
    DeviceSettings settings;
    settings.printer = destination;
    settings.working_dir = dir_;
    settings.printer_timeout = std::chrono::milliseconds(300);
    return Devices(settings);
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
  }

  fs::path dir_;
};

TEST_F(PrinterDevice, FileGetsEachLineWithALineFeedAppended) {
  std::ofstream(dir_ / "out.prn") << "before\n";
  Devices devices = Make((dir_ / "out.prn").string());
  EXPECT_EQ(devices.PrinterStatus(), 0);
  devices.PrintLine("one");
  devices.PrintLine("");
  devices.EndPrintJob();
  devices.PrintLine("two");
  devices.EndPrintJob();
  EXPECT_EQ(Read("out.prn"), "before\none\n\ntwo\n");
}

TEST_F(PrinterDevice, NotReadyWhenTheDestinationCannotBeOpened) {
  for (const std::string& destination : {(dir_ / "missing" / "out.prn").string(), dir_.string()}) {
    SCOPED_TRACE(destination);
    Devices devices = Make(destination);
    EXPECT_EQ(devices.PrinterStatus(), -1);
    devices.PrintLine("x");
    EXPECT_FALSE(devices.EndPrintJob());
  }
}

TEST_F(PrinterDevice, CommandGetsTheLinesWhenTheJobEnds) {
  const fs::path out = dir_ / "piped.prn";
  Devices devices = Make("|cat > " + out.string() + "; echo noise");
  EXPECT_EQ(devices.PrinterStatus(), 0);
  devices.PrintLine("first");
  devices.PrintLine("second");
  EXPECT_TRUE(devices.EndPrintJob());  // waits for the command
  EXPECT_EQ(Read("piped.prn"), "first\nsecond\n");
  EXPECT_NE(Read(std::string(kPrinterLogName)).find("noise\n"), std::string::npos);
}

// A report counts as printed only when every line was taken and the command ended with
// status 0; what the command says goes to the printer log.
TEST_F(PrinterDevice, FailingCommandCountedAsPrinted) {
  const struct {
    std::string command;
    bool printed;
    std::string logged;
  } cases[] = {
      {"|cat >/dev/null", true, "--- ended with status 0\n"},
      {"|exit 3", false, "--- ended with status 3\n"},
      {"|cat >/dev/full", false, "No space left on device"},
      {"|cat >/dev/null; echo 'lp: The printer or class does not exist.' >&2; exit 1", false,
       "lp: The printer or class does not exist.\n--- ended with status 1\n"},
      {"|pursekeep-no-such-command-here -d x", false, "--- ended with status 127\n"},
      {"|kill -9 $$", false, "--- ended by signal 9\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    fs::remove(dir_ / kPrinterLogName);
    Devices devices = Make(c.command);
    ASSERT_EQ(devices.PrinterStatus(), 0);
    for (int i = 0; i < 20; ++i) devices.PrintLine("a line of the report");
    EXPECT_EQ(devices.EndPrintJob(), c.printed);
    const std::string log = Read(std::string(kPrinterLogName));
    EXPECT_NE(log.find(c.command), std::string::npos) << log;  // the job's first line
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
  }
}

// A command that ends early must not take the program with it (SIGPIPE): the job fails and
// the printer stays not ready until the job is ended.
TEST_F(PrinterDevice, CommandThatEndedFailsTheJobNotTheProgram) {
  Devices devices = Make("|true");
  ASSERT_EQ(devices.PrinterStatus(), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  for (int i = 0; i < 2000 && devices.PrinterStatus() == 0; ++i)
    devices.PrintLine(std::string(100, 'x'));
  EXPECT_EQ(devices.PrinterStatus(), -1);
  EXPECT_FALSE(devices.EndPrintJob());
  EXPECT_EQ(devices.PrinterStatus(), 0);  // a new job
  devices.AbandonPrintJob();
}

// A destination that does not take the lines, or a command that does not end, is not ready
// after the time-out instead of holding the program.
TEST_F(PrinterDevice, BlockingDestinationFreezesTheProgram) {
  const auto started = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::steady_clock::now() - started; };
  {
    Devices devices = Make("|echo $$ > " + (dir_ / "pid").string() + "; exec sleep 30");
    ASSERT_EQ(devices.PrinterStatus(), 0);
    devices.PrintLine("one");
    EXPECT_FALSE(devices.EndPrintJob());
    EXPECT_NE(Read(std::string(kPrinterLogName)).find("did not end within"), std::string::npos);
    const pid_t pid = std::stoi(Read("pid"));
    EXPECT_NE(kill(pid, 0), 0);  // stopped and gone
  }
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  {
    Devices devices = Make(fifo.string());  // nobody reads it
    EXPECT_EQ(devices.PrinterStatus(), -1);
  }
  {
    // A reader that never reads: the pipe fills and the line is not taken.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    Devices devices = Make(fifo.string());
    ASSERT_EQ(devices.PrinterStatus(), 0);
    for (int i = 0; i < 100 && devices.PrinterStatus() == 0; ++i)
      devices.PrintLine(std::string(4096, 'x'));
    EXPECT_EQ(devices.PrinterStatus(), -1);
    EXPECT_FALSE(devices.EndPrintJob());
    close(reader);
  }
  EXPECT_LT(elapsed(), std::chrono::seconds(10));
}

// While the devices wait, the check runs, so that a signal ends the program at once; the
// command of a job left that way is stopped.
TEST_F(PrinterDevice, WaitForTheCommandHonoursTheCheck) {
  struct Ended {};
  Devices devices = Make("|echo $$ > " + (dir_ / "pid").string() + "; exec sleep 30");
  int checks = 0;
  devices.SetWaitCheck([&] {
    if (++checks == 3) throw Ended{};
  });
  ASSERT_EQ(devices.PrinterStatus(), 0);
  devices.PrintLine("one");
  const auto started = std::chrono::steady_clock::now();
  EXPECT_THROW(devices.EndPrintJob(), Ended);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
  const pid_t pid = std::stoi(Read("pid"));
  EXPECT_NE(kill(pid, 0), 0);
}

// A destination that is one of the program's files, by any name, is not ready: a report must
// never be appended to a data file.
TEST_F(PrinterDevice, PrinterAppendsIntoADataFile) {
  const fs::path drive_a = dir_ / "drive-a";
  fs::create_directory(drive_a);
  for (const char* name : {"debits.dat", "$config.dat", "pursekep.jnl", "pursekep.pnd"})
    std::ofstream(dir_ / name) << "data";
  std::ofstream(drive_a / "debits.dat") << "backup";
  fs::create_symlink(dir_ / "debits.dat", dir_ / "link.prn");
  fs::create_hard_link(dir_ / "debits.dat", dir_ / "hard.prn");
  const std::string destinations[] = {
      "debits.dat",                    // relative to the working folder
      (dir_ / "DEBITS.DAT").string(),  // names are case-blind
      (dir_ / "sub" / ".." / "$config.dat").string(),
      (dir_ / "link.prn").string(),      // a link to one
      (dir_ / "hard.prn").string(),      // a second name of one
      (dir_ / "pursekep.jnl").string(),  // the journal
      (dir_ / "pursekep.pnd").string(),  // the pending note
      (dir_ / "credits.idx").string(),   // one that is not there yet
      (dir_ / ".pk-tmp-debits.idx").string(),
      (dir_ / std::string(kPrinterLogName)).string(),
      (drive_a / "debits.dat").string(),  // the backup on drive A:
  };
  fs::create_directory(dir_ / "sub");
  for (const std::string& destination : destinations) {
    SCOPED_TRACE(destination);
    DeviceSettings settings;
    settings.printer = destination;
    settings.working_dir = dir_;
    settings.drive_a = drive_a;
    settings.own_files = {"$config.dat", "debits.dat", "credits.idx", "pursekep.pnd"};
    Devices devices(settings);
    EXPECT_EQ(devices.PrinterStatus(), -1);
    devices.PrintLine("report");
    EXPECT_FALSE(devices.EndPrintJob());
  }
  EXPECT_EQ(Read("debits.dat"), "data");
  EXPECT_EQ(Read("$config.dat"), "data");
  EXPECT_FALSE(fs::exists(dir_ / "credits.idx"));
  EXPECT_FALSE(fs::exists(dir_ / kPrinterLogName));
}

// The names the budget program hands the devices cover every file it keeps in its folder: the
// seven files of a set, the pending note and the import queue.
TEST_F(PrinterDevice, PrinterAppendsIntoTheImportQueue) {
  std::vector<std::string_view> kept(kSetFiles.begin(), kSetFiles.end());
  kept.push_back(kPendingFile);
  kept.push_back(kImportQueueFile);
  for (const std::string_view name : kept) {
    SCOPED_TRACE(std::string(name));
    std::ofstream(dir_ / std::string(name)) << "data";
    DeviceSettings settings;
    settings.printer = (dir_ / std::string(name)).string();
    settings.working_dir = dir_;
    settings.own_files = OwnFileNames();
    Devices devices(settings);
    EXPECT_EQ(devices.PrinterStatus(), -1);
    devices.PrintLine("report");
    EXPECT_FALSE(devices.EndPrintJob());
    EXPECT_EQ(Read(std::string(name)), "data");
  }
}

TEST_F(PrinterDevice, DriveAStateAndTheDefaultFolderMadeOnFirstUse) {
  DeviceSettings settings;
  settings.working_dir = dir_;
  settings.drive_a = dir_ / "home" / ".local/share/pursekeep/drive-a";
  settings.drive_a_is_default = false;
  EXPECT_EQ(Devices(settings).DriveA(), DriveAState::kMissing);  // a folder the user named
  EXPECT_FALSE(fs::exists(settings.drive_a));
  settings.drive_a_is_default = true;
  Devices devices(settings);
  EXPECT_EQ(devices.DriveReady(), 0);
  EXPECT_TRUE(fs::is_directory(settings.drive_a));
  EXPECT_EQ(fs::status(settings.drive_a).permissions() & fs::perms::all, fs::perms::owner_all);
  settings.drive_a = dir_ / "a-file";
  std::ofstream(settings.drive_a) << "x";
  EXPECT_EQ(Devices(settings).DriveA(), DriveAState::kNotAFolder);
}

}  // namespace
}  // namespace pk
