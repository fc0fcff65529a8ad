#pragma once

#include "core/shell_open.h"

namespace quillmere {

// Opens targets through QDesktopServices: a local path as a file URL (spaces and odd bytes kept),
// a web address as it is. A path that does not exist is not handed on, so the desktop shows no
// error window of its own; failures are ignored.
class QtShellOpener final : public ShellOpener {
 public:
  void OpenPath(const std::string& path) override;
  void OpenAddress(const std::string& url) override;
};

}  // namespace quillmere
