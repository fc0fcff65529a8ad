// The reader search on real folder trees.
#include <gtest/gtest.h>

#include "fakes.h"
#include "platform/posix/posix_file_system.h"
#include "printing/reader_print.h"
#include "test_support.h"

namespace quillmere {
namespace {

using test::TempDir;
using test::WriteFile;

// Fixture over a real temporary tree. Members initialise in declaration order, so temp must stay
// above adobe, whose path is built from it; adobe exists only once a test writes below it.
class ReaderFindRealTest : public ::testing::Test {
 protected:
  std::string Find() { return FindFileInTree(adobe, "AcroRd32.exe", files, pump); }
  TempDir temp;
  std::string adobe = temp.Str() + "/Adobe";
  PosixFileSystem files;
  CountingPump pump;
};

TEST_F(ReaderFindRealTest, TheShallowerCopyWins) {
  WriteFile(adobe + "/Reader/old/AcroRd32.exe", "");
  WriteFile(adobe + "/Reader/AcroRd32.exe", "");
  EXPECT_EQ(Find(), adobe + "/Reader/AcroRd32.exe");
}

// Both copies sit one level down, so depth cannot decide; the expected winner is the folder the
// real directory listing yields first.
TEST_F(ReaderFindRealTest, AtEqualDepthTheFolderListedFirstWins) {
  WriteFile(adobe + "/Reader/AcroRd32.exe", "");
  WriteFile(adobe + "/Acrobat/AcroRd32.exe", "");
  EXPECT_EQ(Find(), adobe + "/Acrobat/AcroRd32.exe");
}

// A tilde name, another letter case and a folder of the exact name all fail to match, yet the walk
// goes on and finds the deeper real file.
TEST_F(ReaderFindRealTest, TildeNamesOtherLetterCaseAndFoldersNeverMatch) {
  WriteFile(adobe + "/~AcroRd32.exe", "");
  WriteFile(adobe + "/Reader/acrord32.exe", "");
  std::filesystem::create_directories(adobe + "/Reader/AcroRd32.exe");
  EXPECT_EQ(Find(), "");
  WriteFile(adobe + "/Reader/deeper/AcroRd32.exe", "");
  EXPECT_EQ(Find(), adobe + "/Reader/deeper/AcroRd32.exe");
}

TEST_F(ReaderFindRealTest, NoAdobeFolderFindsNothing) { EXPECT_EQ(Find(), ""); }

}  // namespace
}  // namespace quillmere
