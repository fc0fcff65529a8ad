// The operating-system services the program uses, as plain C++ interfaces. The program's logic
// includes this header; the backends (posix/, win32/) implement it and are linked in by the
// executable and the tests.
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillmere {

struct DirectoryEntry {
  std::string name;          // bare name, native bytes
  bool isDirectory = false;  // the entry is (or links to) a folder
  bool hidden = false;       // hidden or system: a plain directory search does not return it
};

// Identity of a real folder, so a walk that follows links can tell it has been somewhere.
struct FolderId {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  auto operator<=>(const FolderId&) const = default;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The path separator of the platform's path syntax.
  virtual char Separator() const = 0;
  // Every entry of `folder` (given without a trailing separator) in the platform's
  // directory-search order, "." and ".." excluded; nullopt when the folder cannot be listed.
  virtual std::optional<std::vector<DirectoryEntry>> ReadDirectory(const std::string& folder) = 0;
  // True when `path` is, or links to, a folder.
  virtual bool IsDirectory(const std::string& path) = 0;
  // True when the file system can tell the path's last-modification time.
  virtual bool HasModificationTime(const std::string& path) = 0;
  // The identity of the folder at `path` (following links); nullopt when it is not a folder.
  virtual std::optional<FolderId> IdentifyFolder(const std::string& path) = 0;
};

struct ProcessStatus {
  bool ended = false;
  std::int32_t exitCode = 0;
};

class RunningProcess {
 public:
  virtual ~RunningProcess() = default;
  // Whether the process has ended and, once it has, its exit code. Does not block.
  virtual ProcessStatus Poll() = 0;
};

class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  // Starts `commandLine` (program first, double quotes group an argument) as a new process,
  // never through a shell. On failure returns nullptr and sets `errorNumber` to the system's
  // error number.
  virtual std::unique_ptr<RunningProcess> Start(const std::string& commandLine, int windowStyle,
                                                std::int32_t& errorNumber) = 0;
};

class SpecialFolders {
 public:
  virtual ~SpecialFolders() = default;
  // The path of a shell special folder (without trailing separator), "" when there is none.
  virtual std::string GetSpecialFolderPath(std::int32_t folderId) = 0;
};

// Printers as the system knows them. Failures throw StepError (core/ports.h) with the system's
// error number and a readable description.
class PrinterService {
 public:
  virtual ~PrinterService() = default;
  virtual std::vector<std::string> ListPrinters() = 0;
  virtual std::string DefaultPrinterName() = 0;
  virtual void SetDefaultPrinter(const std::string& name) = 0;
};

}  // namespace quillmere

namespace quillmere {

// The running system's services, created once at start-up by the backend linked in.
struct PlatformServices {
  std::unique_ptr<FileSystem> fs;
  std::unique_ptr<ProcessLauncher> launcher;
  std::unique_ptr<SpecialFolders> specialFolders;
  std::unique_ptr<PrinterService> printers;
  std::string programFolder;  // the executable's folder, without trailing separator
};

PlatformServices CreatePlatformServices();

}  // namespace quillmere
