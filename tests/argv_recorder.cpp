// Child program for the process tests:
//   argv_recorder OUTFILE EXITCODE DELAY_MS [ARGS...]
// writes every argument from ARGS on, each followed by a NUL byte, to OUTFILE, waits DELAY_MS
// and exits with EXITCODE.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
  if (argc < 4) return 120;
  {
    std::ofstream out(argv[1], std::ios::binary);
    for (int i = 4; i < argc; ++i) {
      out << argv[i];
      out.put('\0');
    }
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[3])));
  return std::atoi(argv[2]);
}
