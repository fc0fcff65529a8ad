/*
 * Test helpers for real folders and processes: TempDir makes a unique folder with mkdtemp and,
 * when destroyed, gives back owner permissions on its subfolders before removing the whole tree.
 * WriteFile and ReadFile move raw bytes without newline translation. Processes parses each
 * /proc/<pid>/stat line into a ProcessEntry, and LiveMembers counts the entries of one group that
 * are not zombies.
 */
#include "test_support.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quillmere::test {

TempDir::TempDir() {
  // mkdtemp replaces the six X's in place, so the pattern must be a writable buffer;
  // std::string::data() is writable since C++17.
  std::string pattern = (std::filesystem::temp_directory_path() / "quillmere-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

// Errors land in error rather than throwing, since a destructor must not throw; the loop stops at
// the first error.
TempDir::~TempDir() {
  std::error_code error;
  // Give back any permission a test took away, so everything below can be removed.
  for (auto it = std::filesystem::recursive_directory_iterator(
           path_, std::filesystem::directory_options::skip_permission_denied, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    // Symlinks are skipped so that permissions are never added to targets outside the folder.
    if (it->is_directory(error) && !it->is_symlink(error)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, error);
    }
  }
  std::filesystem::remove_all(path_, error);
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << content;
  // A failed open also sets the stream's failbit, so a path that cannot be created throws here
  // too.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  // If the file cannot be opened or is empty, nothing is copied and an empty string is returned.
  content << in.rdbuf();
  return content.str();
}

std::vector<ProcessEntry> Processes() {
  std::vector<ProcessEntry> processes;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    // Entries without a readable stat line, such as plain files under /proc, are skipped.
    if (!std::getline(stat, line)) continue;
    // pid (name) state ppid pgrp ...: the name may hold blanks, the last ')' ends it.
    const std::size_t open = line.find('(');
    const std::size_t close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    // std::stol reads the leading pid. For example, "42 (my prog) S 1 42 ..." gives pid 42, name
    // "my prog", state 'S', parent 1 and group 42.
    ProcessEntry process{std::stol(line), line.substr(open + 1, close - open - 1)};
    std::istringstream rest(line.substr(close + 1));
    rest >> process.state >> process.parent >> process.group;
    processes.push_back(process);
  }
  return processes;
}

int LiveMembers(long group) {
  int count = 0;
  for (const ProcessEntry& process : Processes()) {
    // A process in state 'Z' has ended and waits to be collected, so it is not counted.
    if (process.group == group && process.state != 'Z') ++count;
  }
  return count;
}

}  // namespace quillmere::test
