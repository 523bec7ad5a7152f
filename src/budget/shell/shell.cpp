#include "budget/shell/shell.h"

#include <string>

#include "basic/error.h"
#include "basic/numbers.h"
#include "budget/files/backup_sets.h"
#include "budget/files/balances_file.h"
#include "budget/files/config_file.h"
#include "budget/files/data_file_reading.h"
#include "budget/files/file_names.h"
#include "budget/files/import_queue.h"
#include "budget/files/memos_file.h"
#include "budget/files/month_index.h"
#include "budget/shell/shell_screens.h"
#include "budget/ui/color_scheme.h"
#include "budget/ui/common_screens.h"
#include "budget/ui/drive_a_messages.h"
#include "budget/ui/start_up_files.h"

namespace pk {

namespace {

// The program-wide error handler: the restart request passes silently, any other error is
// shown before the restart. (An error while a data file is read, a DataFileError, is caught
// before it and ends the program.)
void HandleError(Program& program, const BasicError& error) {
  if (error.number() == err::kRestartRequest) return;
  ShowErrorBox(program, error.number());
}

// MM/DD of a MM-DD-YYYY system date.
std::string WorkingDateOf(const std::string& system_date) {
  const std::string d = system_date + std::string(10, ' ');
  return d.substr(0, 2) + "/" + d.substr(3, 2);
}

int YearOf(const std::string& system_date) {
  return system_date.size() < 4
             ? 0
             : static_cast<int>(
                   NumericValue(std::string_view(system_date).substr(system_date.size() - 4)));
}

constexpr std::string_view kJournalSetAside = "Damaged journal kept as damaged.jnl";

// What the start-up's recoveries found that the user must hear of, told once the screen can
// show it: a journal put aside, in the working folder or on drive A:.
struct Notices {
  bool journal_set_aside = false;
  bool drive_a_journal_set_aside = false;
};

void TellNotices(Program& program, Notices& notices) {
  if (notices.journal_set_aside) ShowMessage(program, std::string(kJournalSetAside));
  if (notices.drive_a_journal_set_aside) ShowDriveAJournalSetAside(program);
  notices = {};
}

// From the restart point to the main menu, which ends only by an exception. menu_reached
// tells the error handler whether the loading got through.
[[noreturn]] void FromRestartPoint(Program& program, bool config_read, bool& menu_reached,
                                   Notices& notices) {
  menu_reached = false;
  State& s = program.state;
  SetColorScheme(program);
  const std::string system_date = program.devices.SystemDate();
  s.WorkingDate = WorkingDateOf(system_date);
  if (YearOf(system_date) < 1992) ClockDialog(program);
  s.StartDate = s.WorkingDate;
  ShowLoadingScreen(program);
  // A configuration that could not be read leaves nothing sound to work on: the program ends
  // here, where it would go on to read the balances.
  if (!config_read) BadFileExit(program);
  // An action that failed and could not be undone at once is undone before the files load.
  if (program.files.Recover() == Recovery::kSetAside) notices.journal_set_aside = true;
  TellNotices(program, notices);
  LoadBalances(program);
  LoadDebitIndex(program.files, program.state);
  LoadCreditIndex(program.files, program.state);
  // Entries posted in a form that a crash ended before the form wrote them.
  ApplyPendingEntries(program);
  s.Account(40).name = "Expendable";
  menu_reached = true;
  MainMenu(program);
}

}  // namespace

std::vector<std::string> JournaledFiles() {
  std::vector<std::string> names = OwnFileNames();
  for (std::string_view name : kConverterFiles) names.emplace_back(name);
  return names;
}

int RunBudgetProgram(Program& program) {
  State& s = program.state;
  try {
    bool config_read = false;
    Notices notices;
    try {
      s.DisplayMode = 2;
      program.files.SetOwnFiles(JournaledFiles());
      // Before anything is read: an action that a crash cut short is undone, and the
      // temporary files it left are removed; on drive A: as well, when it is there, so that
      // a backup or year's files there are never left mixed.
      notices.journal_set_aside = program.files.Recover() == Recovery::kSetAside;
      notices.drive_a_journal_set_aside =
          RecoverDriveA(program.files, program.devices.drive_a()) == Recovery::kSetAside;
      LoadConfig(program);
      config_read = true;
      LoadMemos(program);
    } catch (const DataFileError&) {
      SetColorScheme(program);
      BadFileExit(program);
    } catch (const BasicError& error) {
      // The colour tables are not filled before the restart point; without them the error
      // box would be drawn black on black.
      SetColorScheme(program);
      HandleError(program, error);
    }
    s.StartDrive = static_cast<int16_t>(program.devices.CurrentDrive());
    s.CpuClass = static_cast<int16_t>(program.devices.ProcessorClass());
    // The restart point. Each pass unwinds completely before the next begins.
    for (;;) {
      bool menu_reached = false;
      try {
        FromRestartPoint(program, config_read, menu_reached, notices);
      } catch (const DataFileError&) {
        BadFileExit(program);
      } catch (const BasicError& error) {
        HandleError(program, error);
        // An error while loading (a balances file that cannot be written, say) would come
        // back at every restart, each time behind an error box: the program ends instead.
        if (!menu_reached && error.number() != err::kRestartRequest) BadFileExit(program);
      }
    }
  } catch (const ProgramEnd& end) {
    return end.status();
  }
}

}  // namespace pk
