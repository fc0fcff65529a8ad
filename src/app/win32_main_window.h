// The program's main window on Windows, Form1: the toolbar, the "Files" and "Options" tabs, the
// progress bar, the menus, start-up and shutdown. The commands are the program's own
// (ProgramCommands); this window gives them Windows' controls.
#pragma once

#include <windows.h>
// windows.h first: the common controls build on it.
#include <commctrl.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/hand_over.h"
#include "app/layout_rule.h"
#include "app/program_commands.h"
#include "app/win32_event_pump.h"
#include "app/win32_message_boxes.h"
#include "filelist/win32_open_file_dialog.h"
#include "scan/win32_folder_picker.h"
#include "ui/win32_controls.h"

namespace quillmere {

class Win32FileListView;
class Win32PrinterCombo;
class Win32Splash;

class Win32MainWindow final : private CommandWindow {
 public:
  static constexpr const wchar_t* kClassName = L"Form1";
  // The controls go by their design names as control ids (ListView1 and Combo1: their classes'
  // kControlId); their window names are what a screen reader calls them.
  static constexpr int kTabControl1Id = 10;
  static constexpr int kFrame1Id = 12;
  static constexpr int kProgressBar1Id = 14;
  static constexpr int kToolbarId = 15;
  // A menu item mN has the command id kMenuIdBase + N.
  static constexpr int kMenuIdBase = 100;
  // The keyboard's commands (the window's accelerators): Ctrl+P starts a run, Esc stops one.
  static constexpr int kStartKeyId = 60;
  static constexpr int kStopKeyId = 61;

  // Creates the window, hidden, with its menus and controls. `endProgram` ends the program (the
  // program posts WM_QUIT); it is called once, when the window was closed and no print run or
  // folder scan is left.
  Win32MainWindow(const AppServices& services, HINSTANCE instance,
                  std::function<void()> endProgram);
  ~Win32MainWindow() override;
  Win32MainWindow(const Win32MainWindow&) = delete;
  Win32MainWindow& operator=(const Win32MainWindow&) = delete;

  HWND Handle() const { return form_; }

  // The start-up sequence, run once before the window is first shown. A close request that
  // arrives meanwhile (the session ending during the splash) ends it early: then
  // ProgramHasEnded() is true and the window must not be shown.
  void Load();
  bool ProgramHasEnded() const { return commands_->Ended(); }

  // Files and folders handed to the program: its own arguments, and those of a later start that
  // found this window open (WM_COPYDATA). Each list is added as a drop of it, whole and in the
  // order the lists came, from the message loop and once the window has been shown
  // (TakeOpenedFiles); a shown window comes to the front. False, taking nothing, once the window
  // is closing.
  bool OpenFiles(std::vector<std::string> paths);
  // The window has been shown: the lists handed over so far are added, later ones as they come.
  void TakeOpenedFiles();

  ProgramCommands& Commands() { return *commands_; }
  void CommandBars_Execute(int commandId) { commands_->CommandBars_Execute(commandId); }

  // The window's dialogs and controls, which tests answer and read in place of a person.
  Win32MessageBoxes& Messages() { return messages_; }
  Win32OpenFileDialog& OpenDialog() { return openDialog_; }
  Win32FolderPicker& FolderPickerDialog() { return folderPicker_; }
  Win32FileListView& List() { return *list_; }
  Win32PrinterCombo& Combo() { return *combo_; }
  HWND TabControl() const { return tabs_; }
  HWND Frame() const { return frame_; }
  HWND ProgressBar() const { return progress_; }
  HWND ToolBar() const { return toolBar_; }
  // Where the splash keeps its window, once start-up has made it.
  Win32Splash* Splash() { return splash_.get(); }
  bool BusyPointerShown() const { return busy_; }

  // The window's messages (ForwardToOwner).
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void BuildMenus();
  void BuildControls();
  void CreateStaticBar();
  void ApplySkin();
  void ApplyLayout(int clientWidth, int clientHeight);
  void ShowPage(int index);
  bool OnCommand(WORD id, WORD notification, HWND control);
  // WM_QUERYENDSESSION: a run in progress stops at the next file and puts the default printer back
  // before Windows may end the process; the window stays. WM_ENDSESSION: the end of the session
  // is a close path like the others.
  LRESULT OnQueryEndSession();
  // A key press for the window: Ctrl+P and Esc run their commands (TRUE); anything else goes on.
  LRESULT TranslateKey(MSG& message);
  // Lets the session end again once the run that held it up is over.
  void EndSessionBlockAfterRun();
  void OnEndSession(bool ending);
  void RefreshPointer();
  // The lists handed over since the last time, passed on in their order; then, when
  // `takeFiles`, the window takes files from now on.
  void PassOnOpenedFiles(bool takeFiles);

  // CommandWindow: what the commands ask of the window: its rows and tabs,
  void ClearList() override;
  void ClearSelectedFiles() override;
  void ShowTab(int index) override;
  // what the print run reads and shows,
  std::string ChosenPrinterName() override;
  void SetProgress(double value) override;
  void SetBusyPointer() override;
  void SetDefaultPointer() override;
  bool CloseRequested() override { return commands_->Closing(); }
  // the start button that reads "Stop Printing" while a run goes,
  void ShowRunInProgress(bool running) override;
  std::chrono::milliseconds DoubleClickTime() const override;
  // and how it closes: the unload handler of every close path saves the placement (once), hides the
  // window, closes any box or dialog still open, and ends the program, at once or, during a print
  // run or a folder scan, as soon as the run has put the previous default printer back or the scan
  // has stopped.
  void Unload() override;

  AppServices services_;
  HINSTANCE instance_;
  Win32MessageBoxes messages_;
  Win32OpenFileDialog openDialog_{messages_};
  Win32FolderPicker folderPicker_;
  Win32EventPump pump_;
  HWND form_ = nullptr;
  HWND tabs_ = nullptr;
  HWND frame_ = nullptr;
  HWND progress_ = nullptr;
  HWND toolBar_ = nullptr;
  HWND toolTip_ = nullptr;
  HIMAGELIST toolbarIcons_ = nullptr;
  int stopImage_ = I_IMAGENONE;  // the stop picture in toolbarIcons_
  int startImage_ = I_IMAGENONE;
  HACCEL keys_ = nullptr;
  std::unique_ptr<Win32FileListView> list_;
  std::unique_ptr<Win32PrinterCombo> combo_;
  std::unique_ptr<Win32Splash> splash_;
  std::unique_ptr<ProgramCommands> commands_;
  std::deque<std::vector<std::string>> handedOver_;
  OpenedFiles opened_;
  UniqueFont tabFont_;
  UniqueFont boldFont_;
  UniqueFont toolbarFont_;
  COLORREF backgroundColour_ = RGB(255, 255, 255);  // white, or the button face under a skin
  UniqueBrush background_;
  UniqueIcon customPointer_;  // HAND-M.CUR, loaded but never shown
  ControlSizes sizes_;
  bool busy_ = false;
  bool placementSaved_ = false;
  bool endSessionBlocked_ = false;
};

}  // namespace quillmere
