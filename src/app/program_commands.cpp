#include "app/program_commands.h"

#include <chrono>
#include <random>

#include "help/program_folder.h"

namespace quillmere {
namespace {

// Seconds since midnight, as the generator's seed.
unsigned TimeOfDaySeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<unsigned>(std::chrono::duration_cast<std::chrono::seconds>(now).count() %
                               86400);
}

}  // namespace

bool SkinFilePresent(FileSystem& fs, const std::string& programFolder) {
  const auto folder = fs.ReadDirectory(JoinPath(programFolder, "x", fs.Separator()));
  if (!folder) return false;
  for (const DirectoryEntry& entry : *folder) {
    if (entry.name == "o.cjs" && !entry.isDirectory && !entry.hidden) return true;
  }
  return false;
}

ProgramCommands::ProgramCommands(const AppServices& services, CommandPorts ports,
                                 std::function<void()> endProgram)
    : services_(services),
      ports_(ports),
      leftRuns_(services.instances, ports.messages),
      shutdown_([this, end = std::move(endProgram)] {
        RestoreAfterInterruptedRun(services_.printers, services_.settings, services_.instances,
                                   &leftRuns_);
        if (end) end();
      }),
      folderAdder_({ports.folderPicker, ports.window, ports.rows, services.fs, ports.pump,
                    ports.messages, &shutdown_}),
      help_({services.fs, ports.messages, services.shell}, services.programFolder) {
  if (services.jobs != nullptr) {
    watcher_ = std::make_unique<JobWatcher>(*services.jobs, ports.messages, services.clock, true);
    // The marks learn what the watcher learns: the window asks the print server nothing itself.
    if (ports.marks != nullptr) {
      watcher_->ListenToStates(
          [this](const std::vector<JobStatus>& states, const std::set<std::string>& stopped) {
            UpdateFates(states, stopped, runner_.LastRun(), *ports_.marks);
          });
    }
  }
}

void ProgramCommands::RequestClose() {
  // The jobs are no longer followed: nothing is asked or shown after the window has gone.
  if (watcher_) watcher_->Close();
  shutdown_.RequestClose();
}

void ProgramCommands::PollJobs() {
  if (shutdown_.StopRequested()) return;
  if (watcher_) watcher_->Poll();
}

void ProgramCommands::Run(Command command) {
  CommandWindow& window = ports_.window;
  switch (command) {
    case Command::kNone:
      break;
    case Command::kAddFiles:
      AddFiles();
      break;
    case Command::kAddFolder:
      AddFolder();
      break;
    case Command::kClearSelectedFiles:
      window.ClearSelectedFiles();
      break;
    case Command::kClearList:
      window.ClearList();
      break;
    case Command::kExit:
      window.Unload();
      break;
    case Command::kShowFilesTab:
      window.ShowTab(0);
      break;
    case Command::kShowOptionsTab:
      window.ShowTab(1);
      break;
    case Command::kHelp:
      help_.Help();
      break;
    case Command::kLoadSampleFiles:
      help_.LoadSampleFiles(ports_.rows);
      break;
    case Command::kWatchDemoVideo:
      help_.WatchDemoVideo();
      break;
    case Command::kOpenQuestionsPage:
      help_.OpenQuestionsPage();
      break;
    case Command::kOpenHomePage:
      help_.OpenHomePage();
      break;
    case Command::kStart:
      // The toolbar's one button reads "Stop Printing" while a run goes.
      if (runner_.InProgress()) {
        StopRun(true);
      } else {
        Start();
      }
      break;
  }
}

void ProgramCommands::Start() {
  if (shutdown_.StopRequested()) return;
  const Shutdown::Work work = shutdown_.BeginWork();
  // A close of the window (any close path, in either window) limits how long the reader in
  // progress is still waited for.
  ReaderPrinter reader({services_.specialFolders,
                        services_.fs,
                        ports_.messages,
                        {services_.launcher, ports_.pump, services_.clock,
                         [this] { return shutdown_.StopRequested(); }},
                        services_.readerStatusMeaningful,
                        services_.jobs,
                        ReaderWaitLimit(services_.settings)});
  runner_.Start({ports_.window, ports_.messages, ports_.pump, services_.clock, ports_.rows,
                 services_.printers, reader, services_.settings, services_.instances,
                 watcher_.get(), ports_.marks, services_.jobs, &leftRuns_});
}

void ProgramCommands::StopRun(bool fromButton) {
  runner_.AskToStop(fromButton ? ports_.window.DoubleClickTime() : std::chrono::milliseconds(0));
}

void ProgramCommands::AddFiles() {
  quillmere::AddFiles(ports_.openDialog, ports_.rows, services_.fs.Separator());
}

void ProgramCommands::AddFolder() {
  if (shutdown_.StopRequested()) return;
  const Shutdown::Work work = shutdown_.BeginWork();
  folderAdder_.AddFolder();
}

void ProgramCommands::FillPrinters(PrinterCombo& combo) {
  // A run that never finished (a crash, a kill) left the default printer switched: put it back
  // before the list pre-selects the default.
  RestoreAfterInterruptedRun(services_.printers, services_.settings, services_.instances,
                             &leftRuns_);
  FillPrinterList(combo, services_.printers, services_.settings);
}

void ProgramCommands::MaybeOpenHomePage() {
  if (!draw_) {
    const auto generator = std::make_shared<std::mt19937>(TimeOfDaySeed());
    draw_ = [generator] { return std::uniform_real_distribution<double>(0, 1)(*generator); };
  }
  // One start in a hundred: n runs from 1 to 100 and only 7 opens the page, without waiting.
  const int n = static_cast<int>(draw_() * 100) + 1;
  if (n == 7) help_.OpenHomePage();
}

}  // namespace quillmere
