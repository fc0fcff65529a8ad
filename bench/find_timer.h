// The yardstick of the folder benchmarks: how long `find ROOT -iname '*.pdf'` takes.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <string>

extern char** environ;

namespace quillmere::bench {

// Seconds one run of find over `root` takes, its output thrown away; -1 when it cannot start.
inline double TimeFind(const std::string& root) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::string find = "find";
  std::string iname = "-iname";
  std::string pattern = "*.pdf";
  std::string rootCopy = root;
  char* argv[] = {find.data(), rootCopy.data(), iname.data(), pattern.data(), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, "find", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace quillmere::bench
