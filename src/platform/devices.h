// The machine around the program: drive A: as a folder, the printer, the display type, the
// current drive, the processor class and the system date.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pk {

// What the printer's command writes (its error output and its other output) is added to this
// file in the working folder, a few lines about each job around it.
constexpr std::string_view kPrinterLogName = "pursekep.prn.log";

struct DeviceSettings {
  std::filesystem::path drive_a;          // PURSEKEEP_DRIVE_A
  bool drive_a_is_default = false;        // the program's own folder, made on first use
  std::string printer;                    // PURSEKEEP_PRINTER: a file, or "|command"
  std::filesystem::path working_dir;      // the current folder (for the current drive)
  bool colour = true;                     // the terminal has colours and NO_COLOR is not set
  std::optional<std::string> fixed_date;  // MM-DD-YYYY, for tests; else the local clock
  // The names of the program's files in the working folder and on drive A: (besides the
  // journal and the printer log, which the devices know): no printer destination may be one.
  std::vector<std::string> own_files;
  // How long a printer destination may keep the program waiting (to take lines, to open, for
  // its command to end) before it is "not ready".
  std::chrono::milliseconds printer_timeout{5000};
  // How long a backup, an end of year or a restore waits for another program to let go of
  // drive A: before it says that drive A: is in use.
  std::chrono::milliseconds drive_a_wait{3000};

  // From the environment: PURSEKEEP_DRIVE_A (default ~/.local/share/pursekeep/drive-a),
  // PURSEKEEP_PRINTER (default pursekep.prn in the current folder), NO_COLOR.
  static DeviceSettings FromEnvironment();
};

// Why drive A: is or is not ready.
enum class DriveAState { kReady, kMissing, kNotAFolder, kNoAccess };

class Printer;

class Devices {
 public:
  explicit Devices(DeviceSettings settings);
  ~Devices();
  const DeviceSettings& settings() const { return settings_; }

  // Called while the devices wait (for a printer destination): it may throw to end the
  // program, as the console does when a signal has come.
  void SetWaitCheck(std::function<void()> check) { wait_check_ = std::move(check); }

  // 0 when the drive-A folder exists and can be read and written, else non-zero. The default
  // folder is made when it is missing; a folder named in the settings never is.
  int DriveReady();
  DriveAState DriveA();
  const std::filesystem::path& drive_a() const { return settings_.drive_a; }

  // -1 when the printer cannot take lines, else 0. A job starts at the first ask: the file
  // is opened or the command started. A destination that cannot be opened is asked again at
  // the next ask; a job whose line could not be sent stays not ready until it is ended.
  int PrinterStatus();
  // One line to the printer, ended by a line feed. A line the destination does not take
  // (an error, or nothing taken within the time-out) makes the job fail.
  void PrintLine(std::string_view line);
  // Ends the current job: the file is closed, or the command's input and then the command
  // waited for. True when every line was taken and the command ended with status 0.
  bool EndPrintJob();
  // Ends the current job at once, as when the program leaves in the middle of a report: a
  // command still running is stopped.
  void AbandonPrintJob();
  // The file reports are added to, when the destination is a file (not a command).
  std::optional<std::filesystem::path> PrinterFile() const;
  std::filesystem::path PrinterLog() const { return settings_.working_dir / kPrinterLogName; }

  // -1, 1, 2, 3: colour-capable; other values: monochrome.
  int DisplayType() const { return settings_.colour ? 3 : 0; }
  // 65 when the working folder is inside the drive-A folder, else 67.
  int CurrentDrive() const;
  int ProcessorClass() const { return 3; }
  // MM-DD-YYYY.
  std::string SystemDate() const;

 private:
  DeviceSettings settings_;
  std::function<void()> wait_check_;
  std::unique_ptr<Printer> printer_;
  bool job_failed_ = false;
};

}  // namespace pk
