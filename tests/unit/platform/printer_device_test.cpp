// The printer device: a file that lines are appended to, or a command they are piped to.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "basic/error.h"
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
  for (const std::string& destination : {(dir_ / "missing" / "out.prn").string(), dir_.string(),
                                         std::string("|pursekeep-no-such-command-here -d x")}) {
    SCOPED_TRACE(destination);
    Devices devices = Make(destination);
    EXPECT_EQ(devices.PrinterStatus(), -1);
    EXPECT_THROW(devices.PrintLine("x"), BasicError);
  }
}

TEST_F(PrinterDevice, CommandGetsTheLinesWhenTheJobEnds) {
  const fs::path out = dir_ / "piped.prn";
  Devices devices = Make("|cat > " + out.string() + "; echo noise");
  EXPECT_EQ(devices.PrinterStatus(), 0);
  devices.PrintLine("first");
  devices.PrintLine("second");
  devices.EndPrintJob();  // waits for the command
  EXPECT_EQ(Read("piped.prn"), "first\nsecond\n");
}

// A command that ends early must not take the program with it (SIGPIPE): the write fails as a
// device error instead.
TEST_F(PrinterDevice, CommandThatEndedGivesADeviceErrorNotASignal) {
  Devices devices = Make("|true");
  ASSERT_EQ(devices.PrinterStatus(), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  int error = 0;
  for (int i = 0; i < 2000 && error == 0; ++i) {
    try {
      devices.PrintLine(std::string(100, 'x'));
    } catch (const BasicError& e) {
      error = e.number();
    }
    if (error == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(error, 57);
  devices.EndPrintJob();
}

}  // namespace
}  // namespace pk
