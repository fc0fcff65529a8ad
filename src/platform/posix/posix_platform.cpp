#include "platform/platform.h"
#include "platform/posix/cups_printers.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_processes.h"
#include "platform/posix/posix_special_folders.h"

namespace quillmere {

PlatformServices CreatePlatformServices() {
  PlatformServices services;
  services.fs = std::make_unique<PosixFileSystem>();
  services.launcher = std::make_unique<PosixProcessLauncher>();
  services.specialFolders = std::make_unique<PosixSpecialFolders>();
  services.printers = std::make_unique<CupsPrinters>();
  services.programFolder = ExecutableFolder();
  return services;
}

}  // namespace quillmere
