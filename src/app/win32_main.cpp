// Quillmere.exe: the program on Windows, its main window over the shared core and the Win32
// backend.
#include <windows.h>
// windows.h first: the common controls and COM build on it.
#include <commctrl.h>
#include <objbase.h>

#include "app/win32_main_window.h"
#include "app/win32_settings_store.h"
#include "core/steady_clock.h"
#include "platform/win32/win32_shell_opener.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int showCommand) {
  quillmere::PrepareProcess();
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                      ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES |
                                          ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  // The folder picker and the shell's opener are COM clients of this thread.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  quillmere::PlatformServices platform = quillmere::CreatePlatformServices();
  quillmere::Win32SettingsStore settings;
  quillmere::SteadyClock clock;
  quillmere::Win32ShellOpener shell;
  int status = 0;
  {
    quillmere::Win32MainWindow window(
        {*platform.fs, *platform.launcher, *platform.specialFolders, *platform.printers,
         *platform.instances, settings, clock, shell, platform.programFolder,
         platform.readerStatusMeaningful, platform.jobs.get()},
        instance, [] { PostQuitMessage(0); });
    window.Load();
    if (!window.ProgramHasEnded()) {
      ShowWindow(window.Handle(), showCommand);
      UpdateWindow(window.Handle());
      MSG message;
      while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        quillmere::DispatchWindowMessage(message, window.Handle());
      }
      status = static_cast<int>(message.wParam);
    }
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return status;
}
