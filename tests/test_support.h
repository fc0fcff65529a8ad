// Helpers shared by the tests that use real folders and files.
#pragma once

#include <filesystem>
#include <string>

namespace quillmere::test {

// A fresh folder under the system's temp folder, removed with everything below it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The folder's path as the program's text, without trailing separator.
  std::string Str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

void WriteFile(const std::filesystem::path& path, const std::string& content);
std::string ReadFile(const std::filesystem::path& path);

}  // namespace quillmere::test
