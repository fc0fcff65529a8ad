#include "platform/platform.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_printers.h"
#include "platform/win32/win32_processes.h"
#include "platform/win32/win32_shell_folders.h"

namespace quillmere {

PlatformServices CreatePlatformServices() {
  PlatformServices services;
  services.fs = std::make_unique<Win32FileSystem>();
  services.launcher = std::make_unique<Win32ProcessLauncher>();
  services.specialFolders = std::make_unique<Win32SpecialFolders>();
  services.printers = std::make_unique<Win32Printers>();
  services.programFolder = ExecutableFolder();
  return services;
}

}  // namespace quillmere
