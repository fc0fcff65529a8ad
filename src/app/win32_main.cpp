// Quillmere.exe: the program on Windows, its main window over the shared core and the Win32
// backend.
#include <windows.h>
// windows.h first: the common controls and COM build on it.
#include <commctrl.h>
#include <objbase.h>

#include "app/hand_over.h"
#include "app/win32_hand_over.h"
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
  // Every argument is a file or folder to add, also one that looks like an option.
  std::vector<std::string> paths = quillmere::ArgumentPaths(
      quillmere::ProgramArguments(), quillmere::CurrentFolder(), platform.fs->Separator());
  // The user's window is open already: it takes the files and comes to the front.
  const quillmere::Win32SessionMutex sessionWindow;
  if (sessionWindow.WindowWasOpen() &&
      quillmere::HandToOpenWindow(paths, quillmere::kHandOverTimeoutMs)) {
    if (SUCCEEDED(com)) CoUninitialize();
    return 0;
  }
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
    // This start's own files first; later starts' files follow, also those that come during the
    // splash window.
    window.OpenFiles(std::move(paths));
    quillmere::MarkAsHandOverWindow(window.Handle());
    window.Load();
    if (!window.ProgramHasEnded()) {
      ShowWindow(window.Handle(), showCommand);
      UpdateWindow(window.Handle());
      window.TakeOpenedFiles();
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
