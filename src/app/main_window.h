// The program's one main window, Form1: the toolbar, the "Files" and "Options" tabs, the progress
// bar, the menus, start-up and shutdown, and the commands they run.
#pragma once

#include <QMainWindow>
#include <QPixmap>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/hand_over.h"
#include "app/layout_rule.h"
#include "app/program_commands.h"
#include "app/qt_event_pump.h"
#include "app/qt_message_boxes.h"
#include "filelist/qt_file_dialogs.h"
#include "scan/qt_folder_picker.h"

class QGroupBox;
class QProgressBar;
class QShortcut;
class QTabWidget;
class QToolBar;

namespace quillmere {

class FileListView;
class PrinterComboBox;
class Splash;

class MainWindow final : public QMainWindow, private CommandWindow {
  Q_OBJECT

 public:
  // Toolbar command ids, as CommandBars_Execute dispatches them.
  static constexpr int kAddFilesId = quillmere::kAddFilesId;
  static constexpr int kAddFolderId = quillmere::kAddFolderId;
  static constexpr int kStartId = quillmere::kStartId;
  static constexpr int kClearListId = quillmere::kClearListId;

  explicit MainWindow(const AppServices& services, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The start-up sequence, run once before the window is first shown. A close request that
  // arrives meanwhile (a signal during the splash) ends it early: then ProgramHasEnded() is true
  // and the window must not be shown.
  void Load();
  bool ProgramHasEnded() const { return commands_->Ended(); }

  // Files and folders handed to the program: its own arguments, and those of a later start that
  // found this window open. Each list is added as a drop of it, whole and in the order the lists
  // came, from the event loop and once the window has been shown (TakeOpenedFiles); a shown
  // window comes to the front. False, taking nothing, once the window is closing.
  bool OpenFiles(std::vector<std::string> paths);
  // Whether OpenFiles takes files now: until the window is asked to close.
  bool TakesFiles() const { return !commands_->Closing(); }
  // The window has been shown: the lists handed over so far are added, later ones as they come.
  void TakeOpenedFiles();

  // Where MaybeOpenHomePage draws its number r, 0 <= r < 1 (a time-seeded generator unless set).
  void SetRandomDraw(std::function<double()> draw) { commands_->SetRandomDraw(std::move(draw)); }

  // The print run over the whole list ("Start Printing"); nothing while a run is in progress.
  void Start() { commands_->Start(); }
  // The open-file dialog's rows appended to the list ("Add Files").
  void AddFiles() { commands_->AddFiles(); }
  // Every PDF file below a picked folder appended to the list ("Add Folder").
  void AddFolder() { commands_->AddFolder(); }
  void CommandBars_Execute(int commandId) { commands_->CommandBars_Execute(commandId); }

  // The window's dialogs, which tests answer in place of a person.
  QtMessageBoxes& Messages() { return messages_; }
  QtOpenFileDialog& OpenDialog() { return openDialog_; }
  QtFolderPicker& FolderPickerDialog() { return folderPicker_; }
  FileListView& List() { return *list_; }
  bool RunInProgress() const { return commands_->RunInProgress(); }

 public slots:
  // A close path from outside the window (a signal, the end of the desktop session): the same as
  // the close box.
  void RequestClose() { Unload(); }
  // The desktop session is being saved: a checkpoint, or a logout that may still be cancelled. A
  // run in progress stops at the next file and puts the default printer back; the window stays.
  void SessionSaveRequested() { commands_->StopRunAtNextFile(); }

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
  void Unload() override;
  void ShowTab(int index) override;

  // CommandWindow: what the commands ask of the window.
  void SetBusyPointer() override;
  void SetDefaultPointer() override;
  void SetProgress(double value) override;
  std::string ChosenPrinterName() override;
  bool CloseRequested() override { return commands_->Closing(); }
  void ShowRunInProgress(bool running) override;
  std::chrono::milliseconds DoubleClickTime() const override;
  void ClearSelectedFiles() override;
  void ClearList() override;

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
  QShortcut* stopKey_ = nullptr;  // Esc, heard only while a run goes
  QPixmap customPointer_;
  std::unique_ptr<ProgramCommands> commands_;
  std::unique_ptr<Splash> splash_;
  OpenedFiles opened_;
  ControlSizes sizes_;
  bool placementSaved_ = false;
};

}  // namespace quillmere
