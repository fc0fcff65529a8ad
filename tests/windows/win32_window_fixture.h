// The Win32 main window, real, hidden, in a test of its own: its settings under a registry key of
// the test's, its files in a temp folder, fakes for the printers and the shell, and every message
// box answered by the test.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/win32_main_window.h"
#include "app/win32_settings_store.h"
#include "core/steady_clock.h"
#include "fakes.h"
#include "filelist/win32_file_list_view.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_processes.h"
#include "platform/win32/win32_program_instances.h"
#include "printer_fakes.h"
#include "printing/win32_printer_combo.h"
#include "win32_temp_folder.h"

namespace quillmere::test {

// A registry key of the test's own below HKEY_CURRENT_USER, removed at the end.
class TestRegistryRoot {
 public:
  // The key's path below HKEY_CURRENT_USER.
  const std::wstring& Path() const { return path_; }
  // The string value `key` of the program's settings below this root; "<absent>" when absent.
  std::string Stored(const std::string& key) const;

  TestRegistryRoot();
  ~TestRegistryRoot();
  TestRegistryRoot(const TestRegistryRoot&) = delete;
  TestRegistryRoot& operator=(const TestRegistryRoot&) = delete;

 private:
  std::wstring path_;
};

// Special folders that name one Program Files folder of the test's.
class FixedSpecialFolders final : public SpecialFolders {
 public:
  std::string GetSpecialFolderPath(std::int32_t folderId) override {
    return folderId == 38 ? programFiles : "";
  }
  std::string programFiles;
};

// Starts readers that end at once, running `duringRun` (once) the first time the wait looks at
// one: a test acts there while a print run is in progress.
class HookedLauncher final : public ProcessLauncher {
 public:
  std::unique_ptr<RunningProcess> Start(const std::string& commandLine, int windowStyle,
                                        std::int32_t& errorNumber) override;
  std::string DescribeStartError(std::int32_t) override { return "not started"; }
  std::vector<std::string> commandLines;
  std::function<void()> duringRun;
};

// The window's owner: makes it with its services, answers its boxes, runs its messages.
class Win32WindowTest : public ::testing::Test {
 protected:
  Win32MainWindow& Window();
  // Makes a second window over the same settings, as a restart of the program would.
  void Restart();
  // Runs every pending message of this thread.
  void RunMessages();
  HWND Form() { return Window().Handle(); }
  HWND List() { return Window().List().Handle(); }
  // The rows as the list view shows them, read back through LVM_GETITEMTEXTW.
  std::vector<std::string> ShownRows();
  // Sends a menu item's command (m2 ... m20), as choosing it in the menu does.
  void ChooseMenuItem(int number);
  // Clicks the toolbar button with this command id (button down and up on it).
  void ClickToolbarButton(int commandId);
  // Clicks (`clicks` 1) or double-clicks (2) the list at a point of its client area.
  void ClickList(POINT point, int clicks = 1);
  // The centre of a row (from 1) in the list's client area.
  POINT RowCentre(int position);
  void AppendRows(const std::vector<std::string>& rows);
  void SelectRows(const std::vector<int>& positions);
  // A control's size in pixels.
  static SIZE SizeOf(HWND control);

  TempFolder temp;
  Win32FileSystem fs;
  HookedLauncher launcher;
  FixedSpecialFolders folders;
  FakePrinterService printers;
  Win32ProgramInstances instances;
  TestRegistryRoot registry;
  Win32SettingsStore settings{registry.Path()};
  FakeClock clock;
  RecordingShell shell;
  std::vector<ShownMessage> shown;
  int answer = kAnswerOk;
  int ended = 0;
  std::unique_ptr<Win32MainWindow> window_;
};

}  // namespace quillmere::test
