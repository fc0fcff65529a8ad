// Checks that keep what passes between the user's own copies of the program among them: folders
// no one else can write to, and sockets whose other end is the same user.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/platform.h"

namespace quillmere {

// True when `path` is a folder (not a link to one) that belongs to this user and that only this
// user may enter, read or write (mode 0700).
bool IsPrivateFolder(const std::string& path);

// True when the process at the other end of the connected local socket `descriptor` runs as this
// user.
bool PeerIsThisUser(std::intptr_t descriptor);

// The file system's identity of the entry at `path` itself (a link is not followed); nullopt when
// there is none.
std::optional<FolderId> EntryIdentity(const std::string& path);

}  // namespace quillmere
