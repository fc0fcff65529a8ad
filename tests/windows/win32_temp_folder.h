// A fresh folder for one test under Windows' own temp folder, with the program's UTF-8 paths.
#pragma once

#include <windows.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/win32/wide_text.h"
#include "platform/win32/win32_handles.h"

namespace quillmere::test {

class TempFolder {
 public:
  // `name` becomes part of the folder's name, so paths with spaces or other scripts can be had.
  explicit TempFolder(const std::string& name = "quillmere") {
    static std::atomic<int> counter{0};
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ = base / (ToWide(name) + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                      std::to_wstring(counter++));
      if (std::filesystem::create_directory(path_)) return;
    }
    throw std::runtime_error("no fresh temp folder");
  }
  ~TempFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder's path without a trailing separator, as the program's text.
  std::string Str() const { return ToUtf8(path_.wstring()); }

 private:
  std::filesystem::path path_;
};

// Creates the file (and the folders above it) at a UTF-8 path, with `content`.
inline void MakeFile(const std::string& path, const std::string& content = "") {
  const std::filesystem::path file(ToWide(path));
  std::filesystem::create_directories(file.parent_path());
  const UniqueHandle handle = OwnHandle(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr,
                                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle) throw std::runtime_error("cannot create " + path);
  DWORD written = 0;
  const bool ok =
      content.empty() || WriteFile(handle.get(), content.data(), static_cast<DWORD>(content.size()),
                                   &written, nullptr);
  if (!ok) throw std::runtime_error("cannot write " + path);
}

inline void MakeFolder(const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(ToWide(path)));
}

// Reads a whole file as bytes; "" when it cannot be read.
inline std::string ReadWholeFile(const std::string& path) {
  const UniqueHandle handle =
      OwnHandle(CreateFileW(ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle) return "";
  std::string content;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(handle.get(), buffer, sizeof(buffer), &got, nullptr) && got > 0) {
    content.append(buffer, got);
  }
  return content;
}

}  // namespace quillmere::test
