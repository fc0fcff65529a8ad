// Helpers shared by the tests that use real folders and files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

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

// A process as /proc shows it.
struct ProcessEntry {
  long pid = 0;
  std::string name;
  char state = 0;  // 'Z': ended, not yet collected
  long parent = 0;
  long group = 0;
};
std::vector<ProcessEntry> Processes();

// The live members of a process group (one that has ended and waits to be collected by whoever
// adopted it does not count).
int LiveMembers(long group);

}  // namespace quillmere::test
