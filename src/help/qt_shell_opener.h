#pragma once

#include "core/shell_open.h"

namespace quillmere {

// Opens targets through QDesktopServices as file URLs (spaces and odd bytes kept). A path that
// does not exist is not handed on, so the desktop shows no error window of its own; failures are
// ignored.
class QtShellOpener final : public ShellOpener {
 public:
  void OpenPath(const std::string& path) override;
};

}  // namespace quillmere
