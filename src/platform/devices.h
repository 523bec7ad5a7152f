// The machine around the program: drive A: as a folder, the printer, the display type, the
// current drive, the processor class and the system date.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pk {

struct DeviceSettings {
  std::filesystem::path drive_a;          // PURSEKEEP_DRIVE_A
  std::string printer;                    // PURSEKEEP_PRINTER: a file, or "|command"
  std::filesystem::path working_dir;      // the current folder (for the current drive)
  bool colour = true;                     // the terminal has colours and NO_COLOR is not set
  std::optional<std::string> fixed_date;  // MM-DD-YYYY, for tests; else the local clock

  // From the environment: PURSEKEEP_DRIVE_A (default ~/.local/share/pursekeep/drive-a),
  // PURSEKEEP_PRINTER (default pursekep.prn in the current folder), NO_COLOR.
  static DeviceSettings FromEnvironment();
};

class Printer;

class Devices {
 public:
  explicit Devices(DeviceSettings settings);
  ~Devices();
  const DeviceSettings& settings() const { return settings_; }

  // 0 when the drive-A folder exists and can be read and written, else non-zero.
  int DriveReady() const;
  const std::filesystem::path& drive_a() const { return settings_.drive_a; }

  // -1 when the printer cannot take lines (destination cannot be opened), else 0.
  int PrinterStatus();
  // One line to the printer, ended by a line feed. BasicError(57/27) when it cannot be sent.
  void PrintLine(std::string_view line);
  // Ends the current print job (closes a pipe to a command).
  void EndPrintJob();

  // -1, 1, 2, 3: colour-capable; other values: monochrome.
  int DisplayType() const { return settings_.colour ? 3 : 0; }
  // 65 when the working folder is inside the drive-A folder, else 67.
  int CurrentDrive() const;
  int ProcessorClass() const { return 3; }
  // MM-DD-YYYY.
  std::string SystemDate() const;

 private:
  DeviceSettings settings_;
  std::unique_ptr<Printer> printer_;
};

}  // namespace pk
