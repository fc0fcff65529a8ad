#include <cstdlib>

#include "core/platform.h"
#include "platform/posix/cups_printers.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_processes.h"
#include "platform/posix/posix_program_instances.h"
#include "platform/posix/posix_shell_folders.h"

namespace quillmere {

void PrepareProcess() {
  // The default printer a run switches is the user's own (lpoptions). LPDEST or PRINTER would
  // override it for libcups here and for the reader, which would then print every file on that
  // printer instead of the chosen one; this process and the readers it starts go without them.
  // Changing the environment is only safe while no other thread runs.
  unsetenv("LPDEST");
  unsetenv("PRINTER");
}

PlatformServices CreatePlatformServices() {
  PlatformServices services;
  services.fs = std::make_unique<PosixFileSystem>();
  services.launcher = std::make_unique<PosixProcessLauncher>();
  services.specialFolders = std::make_unique<PosixSpecialFolders>();
  services.printers = std::make_unique<CupsPrinters>();
  services.instances = std::make_unique<PosixProgramInstances>();
  services.programFolder = ExecutableFolder();
  services.readerStatusMeaningful = true;
  return services;
}

}  // namespace quillmere
