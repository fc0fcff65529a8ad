// The commands of the main window, the same for every window the program has: the menus' and the
// toolbar's commands, one print run at a time, and when the program may end.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/command_tables.h"
#include "core/platform.h"
#include "core/ports.h"
#include "core/settings.h"
#include "core/shell_open.h"
#include "core/shutdown.h"
#include "filelist/add_files.h"
#include "help/help_commands.h"
#include "printing/print_run.h"
#include "printing/printer_choice.h"
#include "printing/run_record.h"
#include "scan/add_folder.h"

namespace quillmere {

// The services the window's commands use, created once by main() (or by a test).
struct AppServices {
  FileSystem& fs;
  ProcessLauncher& launcher;
  SpecialFolders& specialFolders;
  PrinterService& printers;
  ProgramInstances& instances;
  Settings& settings;
  Clock& clock;
  ShellOpener& shell;
  std::string programFolder;            // the executable's folder, without trailing separator
  bool readerStatusMeaningful = false;  // see PlatformServices
  PrintJobs* jobs = nullptr;            // none: runs neither ask first nor follow their jobs
};

// What the commands ask of the main window beyond the print run's needs.
class CommandWindow : public RunWindow {
 public:
  // "Clear Selected Files": removes every selected row of the list.
  virtual void ClearSelectedFiles() = 0;
  // "Clear All Files" / "Clear List": removes every row.
  virtual void ClearList() = 0;
  // Selects the tab at `index` (0 "Files", 1 "Options").
  virtual void ShowTab(int index) = 0;
  // The unload handler that every close path runs ("&Exit" calls it directly).
  virtual void Unload() = 0;
  // The longest time between the two clicks of a double click.
  virtual std::chrono::milliseconds DoubleClickTime() const = 0;
};

struct CommandPorts {
  CommandWindow& window;
  MessageBoxes& messages;
  EventPump& pump;
  FileRows& rows;
  OpenFileDialog& openDialog;
  FolderPicker& folderPicker;
  RowMarks* marks = nullptr;  // the marks of the list's rows; none: not shown
};

// Whether the skin file "x\o.cjs" beside the program is there as an ordinary file (no folder,
// nothing hidden): start-up then gives the window the system's button-face colour.
bool SkinFilePresent(FileSystem& fs, const std::string& programFolder);

class ProgramCommands {
 public:
  // `endProgram` ends the program; it is called once, when a close has been asked for and no
  // print run or folder scan is left (Shutdown). Before it, a default printer that a run could not
  // put back (the print server was away) is tried once more.
  ProgramCommands(const AppServices& services, CommandPorts ports,
                  std::function<void()> endProgram);

  // A menu item's or a toolbar button's command.
  void Run(Command command);
  // A toolbar click: 1000 AddFiles, 1001 AddFolder, 1002 Start, 1003 ClearList; any other id
  // does nothing.
  void CommandBars_Execute(int commandId) { Run(ToolbarCommand(commandId)); }

  // "Start Printing" (the toolbar button or Ctrl+P): the print run over the whole list; nothing
  // while a run is in progress or once the program is closing.
  void Start();
  // Esc, or the toolbar button while it reads "Stop Printing": asks whether to stop the run in
  // progress after the file being handed over. The button is not heard within a double click's
  // time of the start, so the second click of a double click on "Start Printing" stops nothing.
  void StopRun(bool fromButton);
  // The open-file dialog's rows appended to the list.
  void AddFiles();
  // Every PDF file below a picked folder appended to the list; nothing once the program is
  // closing.
  void AddFolder();
  HelpCommands& Help() { return help_; }
  // The window's one-second timer: asks the print server about the jobs of past runs, tells the
  // user what did not come out, and brings the last run's row marks up to date. Nothing once the
  // program is closing.
  void PollJobs();

  // Start-up, right before the printer list is shown: puts back the default printer of a run
  // that never finished, then fills `combo` with the remembered choice.
  void FillPrinters(PrinterCombo& combo);
  // One start in a hundred opens the maker's home page, without waiting.
  void MaybeOpenHomePage();
  // Where MaybeOpenHomePage draws its number r, 0 <= r < 1 (seeded from the time of day unless
  // set).
  void SetRandomDraw(std::function<double()> draw) { draw_ = std::move(draw); }

  // Every close path ends here, after the window has done its part: the program ends at once, or
  // once the run or scan in progress has put back what it changed.
  void RequestClose();
  bool Closing() const { return shutdown_.StopRequested(); }
  bool Ended() const { return shutdown_.Ended(); }
  bool WorkInProgress() const { return shutdown_.WorkInProgress(); }
  bool RunInProgress() const { return runner_.InProgress(); }
  // The desktop session is being saved: the run in progress, if any, ends at the next file with
  // the default printer put back.
  void StopRunAtNextFile() { runner_.StopAtNextFile(); }
  // What tells long work that the program is closing (drops of folders walk until it does).
  const StopSignal& Stop() const { return shutdown_; }

 private:
  AppServices services_;
  CommandPorts ports_;
  LeftRunCheck leftRuns_;
  Shutdown shutdown_;
  PrintRunner runner_;
  std::unique_ptr<JobWatcher> watcher_;
  FolderAdder folderAdder_;
  HelpCommands help_;
  std::function<double()> draw_;
};

}  // namespace quillmere
