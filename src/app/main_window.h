// The program's one main window, Form1: the toolbar, the "Files" and "Options" tabs, the progress
// bar, the menus, start-up and shutdown, and the commands they run.
#pragma once

#include <QMainWindow>
#include <QPixmap>
#include <functional>
#include <memory>
#include <string>

#include "app/layout_rule.h"
#include "app/qt_event_pump.h"
#include "app/qt_message_boxes.h"
#include "core/settings.h"
#include "core/shell_open.h"
#include "core/shutdown.h"
#include "filelist/qt_file_dialogs.h"
#include "help/help_commands.h"
#include "platform/platform.h"
#include "printing/print_run.h"
#include "scan/add_folder.h"
#include "scan/qt_folder_picker.h"

class QGroupBox;
class QProgressBar;
class QTabWidget;
class QToolBar;

namespace quillmere {

class FileListView;
class PrinterComboBox;
class Splash;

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
};

class MainWindow final : public QMainWindow, private RunWindow {
  Q_OBJECT

 public:
  // Toolbar command ids, as CommandBars_Execute dispatches them.
  static constexpr int kAddFilesId = 1000;
  static constexpr int kAddFolderId = 1001;
  static constexpr int kStartId = 1002;
  static constexpr int kClearListId = 1003;

  explicit MainWindow(AppServices services, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The start-up sequence, run once before the window is first shown. A close request that
  // arrives meanwhile (a signal during the splash) ends it early: then ProgramHasEnded() is true
  // and the window must not be shown.
  void Load();
  bool ProgramHasEnded() const { return shutdown_.Ended(); }

  // Where MaybeOpenHomePage draws its number r, 0 <= r < 1 (a time-seeded generator unless set).
  void SetRandomDraw(std::function<double()> draw) { draw_ = std::move(draw); }

  // The print run over the whole list ("Start Printing"); nothing while a run is in progress.
  void Start();
  // The open-file dialog's rows appended to the list ("Add Files").
  void AddFiles();
  // Every PDF file below a picked folder appended to the list ("Add Folder").
  void AddFolder();
  void CommandBars_Execute(int commandId);

  // The window's dialogs, which tests answer in place of a person.
  QtMessageBoxes& Messages() { return messages_; }
  QtOpenFileDialog& OpenDialog() { return openDialog_; }
  QtFolderPicker& FolderPickerDialog() { return folderPicker_; }
  FileListView& List() { return *list_; }
  bool RunInProgress() const { return runner_.InProgress(); }

 public slots:
  // A close path from outside the window (a signal, the end of the desktop session): the same as
  // the close box.
  void RequestClose() { Unload(); }

 signals:
  // The program is to end now: the window was closed and any print run has finished its part.
  void ProgramEnded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildMenus();
  void CreateStaticBar();
  void ApplySkin();
  // The resize rule over the client area (the central widget, toolbar strip included).
  void ApplyLayout();
  // The unload handler of every close path: saves the placement (once), hides the window, closes
  // any box or dialog still open, and ends the program, at once or, during a print run or a
  // folder scan, as soon as the run has put the previous default printer back or the scan has
  // stopped.
  void Unload();
  void ShowTab(int index);
  void MaybeOpenHomePage();

  // RunWindow: what the print run asks of the window.
  void SetBusyPointer() override;
  void SetDefaultPointer() override;
  void SetProgress(double value) override;
  std::string ChosenPrinterName() override;
  bool CloseRequested() override { return shutdown_.StopRequested(); }

  AppServices services_;
  QtMessageBoxes messages_{this};
  QtOpenFileDialog openDialog_{this};
  QtFolderPicker folderPicker_{this};
  QtEventPump pump_;
  QWidget* client_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  FileListView* list_ = nullptr;
  QGroupBox* frame_ = nullptr;
  PrinterComboBox* combo_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPixmap customPointer_;
  HelpCommands help_;
  std::unique_ptr<FolderAdder> folderAdder_;
  std::unique_ptr<Splash> splash_;
  std::function<double()> draw_;
  ControlSizes sizes_;
  PrintRunner runner_;
  Shutdown shutdown_{[this] { emit ProgramEnded(); }};
  bool placementSaved_ = false;
};

}  // namespace quillmere
