#include "core/platform.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_printers.h"
#include "platform/win32/win32_processes.h"
#include "platform/win32/win32_program_instances.h"
#include "platform/win32/win32_shell_folders.h"

namespace quillmere {

void PrepareProcess() {}

// Windows asks a program to end through its windows (WM_QUERYENDSESSION, WM_CLOSE).
int WatchCloseSignals() { return -1; }
void DrainCloseSignals() {}

PlatformServices CreatePlatformServices() {
  PlatformServices services;
  services.fs = std::make_unique<Win32FileSystem>();
  services.launcher = std::make_unique<Win32ProcessLauncher>();
  services.specialFolders = std::make_unique<Win32SpecialFolders>();
  services.printers = std::make_unique<Win32Printers>();
  services.instances = std::make_unique<Win32ProgramInstances>();
  services.programFolder = ExecutableFolder();
  // The reader's exit status has no documented meaning: it is not examined.
  services.readerStatusMeaningful = false;
  return services;
}

}  // namespace quillmere
