/*
 * Checks on folders and sockets shared between the user's own copies of the program. lstat keeps
 * links from standing in for folders, and SO_PEERCRED gives the user of a local socket's other
 * process.
 */
#include "platform/posix/posix_private_places.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillmere {

bool IsPrivateFolder(const std::string& path) {
  struct stat info {};
  // Masking with 07777 keeps the setuid, setgid and sticky bits, so 01700 fails as 0750 does.
  return !path.empty() && lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         info.st_uid == geteuid() && (info.st_mode & 07777) == 0700;
}

bool PeerIsThisUser(std::intptr_t descriptor) {
  struct ucred peer {};
  socklen_t size = sizeof peer;
  // A short or failed credential read, or a negative descriptor, gives false.
  return descriptor >= 0 &&
         getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
         size == sizeof peer && peer.uid == geteuid();
}

std::optional<FolderId> EntryIdentity(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return std::nullopt;
  return FolderId{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

}  // namespace quillmere
