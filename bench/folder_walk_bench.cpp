// Times the folder walk with its "*.pdf" listing of every folder against `find -iname '*.pdf'` on
// the same tree: 10,000 folders and 100,000 files, a tenth of them PDFs. The tree is built once
// under the given folder (default /tmp/quillmere-walk-bench) and reused.
//   folder_walk_bench [ROOT]

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ports.h"
#include "find_timer.h"
#include "platform/posix/posix_file_system.h"
#include "scan/folder_walk.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void BuildTree(const fs::path& root) {
  if (fs::exists(root / ".complete")) return;
  fs::remove_all(root);
  // 10 top folders, each with 10 sub-folders, each with 100 leaves: 10,000 folders below the root
  // (10 + 100 + 10,000 - 110 leaves kept to 10,000 in all), 10 files per folder.
  int folders = 0;
  int files = 0;
  for (int a = 0; a < 10; ++a) {
    for (int b = 0; b < 10; ++b) {
      for (int c = 0; c < 100 && folders < 10000; ++c) {
        fs::path dir = root / ("top" + std::to_string(a)) / ("mid" + std::to_string(b)) /
                       ("leaf" + std::to_string(c));
        fs::create_directories(dir);
        folders = a * 1000 + b * 100 + c + 1;
        for (int f = 0; f < 10; ++f, ++files) {
          std::ofstream(dir / ("file" + std::to_string(f) + (f == 0 ? ".pdf" : ".txt")));
        }
      }
    }
  }
  std::ofstream(root / ".complete");
  std::printf("built %d leaf folders and %d files under %s\n", folders, files,
              root.string().c_str());
}

double TimeWalk(const std::string& root, std::size_t& found) {
  quillmere::PosixFileSystem files;
  quillmere::NoEventPump pump;
  const auto start = Clock::now();
  found = 0;
  quillmere::WalkFolderFiles(
      root + "/", "*.pdf", files, pump, nullptr,
      [&](const std::string&, const std::optional<std::vector<std::string>>& names) {
        found += names ? names->size() : 0;
        return true;
      });
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string root = argc > 1 ? argv[1] : "/tmp/quillmere-walk-bench";
  BuildTree(root);
  std::size_t found = 0;
  TimeWalk(root, found);  // warm the cache
  quillmere::bench::TimeFind(root);
  double walkBest = 1e9;
  double findBest = 1e9;
  for (int round = 0; round < 5; ++round) {
    walkBest = std::min(walkBest, TimeWalk(root, found));
    findBest = std::min(findBest, quillmere::bench::TimeFind(root));
  }
  std::printf("walk + listing: %.3f s (%zu PDFs)\n", walkBest, found);
  std::printf("find -iname:    %.3f s\n", findBest);
  std::printf("ratio:          %.2f (target <= 2.0)\n", walkBest / findBest);
  return 0;
}
