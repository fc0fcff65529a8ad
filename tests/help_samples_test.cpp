// The sample files the build makes: real PDF files with the page counts they were written with,
// that print byte for byte through the reader stand-in on the private print server.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/posix/posix_file_system.h"
#include "print_server_support.h"
#include "scan/folder_walk.h"
#include "test_support.h"

namespace quillmere {
namespace {

namespace fs = std::filesystem;

// The build's staging folder, as a filesystem path so the tests can join onto it with "/".
const fs::path kStage = QUILLMERE_STAGE_DIR;

struct SampleCase {
  const char* name;
  int pages;
};

// In the order the Samples folder lists them.
const std::vector<SampleCase> kSamples = {
    {"Getting Started.pdf", 3},
    {"Order Check 2.pdf", 2},
    {"Order Check 10.pdf", 5},
    {"Welcome.pdf", 1},
};

// Runs pdfinfo and reads the number after its "Pages:" label. Returns -1 when the program fails or
// prints no such label, so the page-count check fails instead of matching.
int PdfPages(const fs::path& path) {
  std::string output;
  if (test::RunProgram({"pdfinfo", path.string()}, &output) != 0) return -1;
  const std::string label = "Pages:";
  const auto at = output.find(label);
  if (at == std::string::npos) return -1;
  return std::stoi(output.substr(at + label.size()));
}

TEST(SampleFilesTest, TheSamplesFolderHoldsExactlyTheSamplesInThisOrder) {
  PosixFileSystem fileSystem;
  std::vector<std::string> expected;
  for (const SampleCase& sample : kSamples) expected.push_back(sample.name);
  // The "*.*" pattern lists every file; the result must match kSamples exactly, with no extra
  // files and in the same order.
  EXPECT_EQ(ListFolderFiles((kStage / "Samples").string(), "*.*", fileSystem), expected);
}

TEST(SampleFilesTest, EachSampleIsAValidPdfWithItsPageCount) {
  for (const SampleCase& sample : kSamples) {
    SCOPED_TRACE(sample.name);
    const fs::path path = kStage / "Samples" / sample.name;
    EXPECT_EQ(test::ReadFile(path).substr(0, 5), "%PDF-");
    EXPECT_EQ(PdfPages(path), sample.pages);
  }
}

TEST(SampleFilesTest, EachSamplePrintsByteForByteThroughTheReader) {
  // Runs in an isolated print environment whose user default printer is "B", so printed jobs land
  // in a queue this test can inspect.
  test::IsolatedEnvironment environment;
  test::SetUserDefault("B");
  const std::string reader = (kStage / "programfiles/Adobe/Reader/AcroRd32.exe").string();
  for (const SampleCase& sample : kSamples) {
    SCOPED_TRACE(sample.name);
    const fs::path path = kStage / "Samples" / sample.name;
    // Counts the jobs already queued, so each sample's job is the one new entry rather than an
    // earlier leftover.
    const std::size_t before = test::QueueJobs("B").size();
    ASSERT_EQ(test::RunProgram({reader, "/p", "/h", path.string()}), 0);
    const auto jobs = test::WaitForJobs("B", before + 1, std::chrono::seconds(20));
    ASSERT_EQ(jobs.size(), before + 1);
    // The newest job's bytes must equal the sample file's bytes exactly.
    EXPECT_TRUE(test::ReadFile(jobs.back()) == test::ReadFile(path)) << jobs.back();
  }
}

}  // namespace
}  // namespace quillmere
