// What the benchmarks of the file list share, on Linux and on Windows: the rows they use and how
// they print a time.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

namespace quillmere::bench {

using BenchClock = std::chrono::steady_clock;

// A million rows, each path as long as the rows of a deep folder tree are; added one at a time,
// a tenth of that.
inline constexpr int kRows = 1'000'000;
inline constexpr std::size_t kPathLength = 70;
inline constexpr int kSingleAppends = 100'000;

inline double MillisecondsSince(BenchClock::time_point start) {
  return std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
}

// Row `i`'s path: `start`, the number, filled up with zeros to exactly kPathLength characters
// ending in ".pdf", allocated to size as the list keeps it.
inline std::string NumberedPath(const std::string& start, int i) {
  std::string path;
  path.reserve(kPathLength);
  path += start;
  path += std::to_string(i);
  path.resize(kPathLength - 4, '0');
  path += ".pdf";
  return path;
}

inline void Report(const char* what, double milliseconds, const char* target = "") {
  std::printf("%-52s %10.1f ms %s\n", what, milliseconds, target);
  std::fflush(stdout);
}

}  // namespace quillmere::bench
