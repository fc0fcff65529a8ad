/*
 * Reads each path of a shell drop in turn and hands the paths over as UTF-8.
 */
#include "filelist/win32_file_drop.h"

#include "platform/win32/wide_text.h"

namespace quillmere {

std::vector<std::string> DroppedPaths(HDROP drop) {
  std::vector<std::string> paths;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  paths.reserve(count);
  for (UINT index = 0; index < count; ++index) {
    const UINT length = DragQueryFileW(drop, index, nullptr, 0);
    std::wstring path(static_cast<std::size_t>(length) + 1, L'\0');
    // The length comes without the closing null, so the buffer gets one more; it is then cut back
    // to the characters copied.
    const UINT got = DragQueryFileW(drop, index, path.data(), length + 1);
    path.resize(got);
    paths.push_back(ToUtf8(path));
  }
  return paths;
}

}  // namespace quillmere
