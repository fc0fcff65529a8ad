/*
 * Finds the running executable's folder through /proc/self/exe and derives the Program Files path
 * from an environment variable or that folder.
 */
#include "platform/posix/posix_shell_folders.h"

#include <unistd.h>

#include <cstdlib>

namespace quillmere {

std::string ExecutableFolder() {
  std::string buffer(4096, '\0');
  ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (length <= 0) return "";
  // readlink adds no NUL, so the returned length trims the buffer.
  buffer.resize(static_cast<std::size_t>(length));
  auto slash = buffer.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : buffer.substr(0, slash);
}

std::string PosixSpecialFolders::GetSpecialFolderPath(std::int32_t folderId) {
  if (folderId != kProgramFilesFolder) return "";
  const char* configured = std::getenv("QUILLMERE_PROGRAM_FILES");
  if (configured != nullptr && *configured != '\0') return configured;
  std::string folder = ExecutableFolder();
  if (folder.empty()) return "";
  // The root folder "/" becomes "" first, so the result is "/programfiles" rather than
  // "//programfiles".
  return (folder == "/" ? "" : folder) + "/programfiles";
}

}  // namespace quillmere
