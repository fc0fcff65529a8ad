// The Program Files folder and the reader search and start on Windows: FindFileInTree over real
// folders and DoItByFile starting a stand-in reader that records how it was started.
#include <gtest/gtest.h>
#include <windows.h>
// windows.h first: the shell header builds on it.
#include <shlobj.h>

#include <string>

#include "core/steady_clock.h"
#include "fakes.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_processes.h"
#include "platform/win32/win32_shell_folders.h"
#include "printing/reader_print.h"
#include "win32_temp_folder.h"

namespace quillmere {
namespace {

using test::MakeFile;
using test::MakeFolder;
using test::TempFolder;

// Reads into a buffer of twice MAX_PATH wide characters; a zero length (variable unset) or a
// length not below the buffer size (the size GetEnvironmentVariableW would need) gives an empty
// string instead of a cut value.
std::string EnvironmentVariable(const wchar_t* name) {
  wchar_t value[MAX_PATH * 2] = {};
  const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH * 2);
  return length > 0 && length < MAX_PATH * 2 ? ToUtf8(value) : "";
}

TEST(Win32SpecialFoldersTest, ProgramFilesIsTheSystemsFolder) {
  Win32SpecialFolders folders;
  Win32FileSystem fs;
  // The reported folder must equal the ProgramFiles variable, be an existing directory and end
  // without a backslash, so a caller can append "\\name" directly.
  const std::string programFiles = folders.GetSpecialFolderPath(kProgramFilesId);
  EXPECT_EQ(programFiles, EnvironmentVariable(L"ProgramFiles"));
  EXPECT_TRUE(fs.IsDirectory(programFiles));
  EXPECT_NE(programFiles.back(), '\\');
}

TEST(Win32SpecialFoldersTest, A64BitProgramHasTheOtherProgramFilesFolderOfThe32BitReader) {
  Win32SpecialFolders folders;
  const std::string programFilesX86 = folders.GetSpecialFolderPath(kProgramFilesX86Id);
  EXPECT_EQ(programFilesX86, EnvironmentVariable(L"ProgramFiles(x86)"));
  // The x86 folder must match its own variable and differ from the plain Program Files folder.
  EXPECT_NE(programFilesX86, folders.GetSpecialFolderPath(kProgramFilesId));
}

// A virtual folder with no file-system path, an id with no folder and a negative id each give an
// empty string, not an error.
TEST(Win32SpecialFoldersTest, FoldersOutsideTheFileSystemOrUnknownGiveNothing) {
  Win32SpecialFolders folders;
  EXPECT_EQ(folders.GetSpecialFolderPath(CSIDL_DRIVES), "");  // "This PC": no path
  EXPECT_EQ(folders.GetSpecialFolderPath(9999), "");
  EXPECT_EQ(folders.GetSpecialFolderPath(-1), "");
}

class Win32ReaderSearchTest : public ::testing::Test {
 protected:
  // Searches the tree under the temp folder's Adobe subfolder for kReaderName on the real file
  // system; the pump only counts its calls.
  std::string Find() { return FindFileInTree(adobe, kReaderName, fs, pump); }

  TempFolder temp;
  std::string adobe = temp.Str() + "\\Adobe";
  Win32FileSystem fs;
  CountingPump pump;
};

// Two candidates sit one level below the root and one sits two levels down; the deeper one loses,
// and of the two shallow ones the test expects the one under Acrobat.
TEST_F(Win32ReaderSearchTest, TheShallowestFirstListedExactNameWins) {
  MakeFile(adobe + "\\Reader\\old\\AcroRd32.exe");
  MakeFile(adobe + "\\Reader\\AcroRd32.exe");
  MakeFile(adobe + "\\Acrobat\\AcroRd32.exe");
  EXPECT_EQ(Find(), adobe + "\\Acrobat\\AcroRd32.exe");
}

// Each decoy breaks one rule: a tilde prefix, lower-case letters, a hidden parent folder, a folder
// with the exact name. With only these nothing is found; a real file two levels down is then
// found, so the decoys did not stop the search.
TEST_F(Win32ReaderSearchTest, TildeNamesOtherLetterCaseFoldersAndHiddenFoldersNeverMatch) {
  MakeFile(adobe + "\\~AcroRd32.exe");
  MakeFile(adobe + "\\Reader\\acrord32.exe");
  MakeFile(adobe + "\\Hidden\\AcroRd32.exe");
  ASSERT_TRUE(SetFileAttributesW(ToWide(adobe + "\\Hidden").c_str(), FILE_ATTRIBUTE_HIDDEN));
  MakeFolder(adobe + "\\Acrobat\\AcroRd32.exe");
  EXPECT_EQ(Find(), "");
  MakeFile(adobe + "\\Reader\\deeper\\AcroRd32.exe");
  EXPECT_EQ(Find(), adobe + "\\Reader\\deeper\\AcroRd32.exe");
  ASSERT_TRUE(SetFileAttributesW(ToWide(adobe + "\\Hidden").c_str(), FILE_ATTRIBUTE_NORMAL));
}

// Hidden and system attributes on the file itself do not exclude it; only hidden folders are
// skipped.
TEST_F(Win32ReaderSearchTest, AHiddenReaderFileIsFound) {
  MakeFile(adobe + "\\Reader\\AcroRd32.exe");
  const std::wstring reader = ToWide(adobe + "\\Reader\\AcroRd32.exe");
  ASSERT_TRUE(SetFileAttributesW(reader.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
  EXPECT_EQ(Find(), adobe + "\\Reader\\AcroRd32.exe");
  ASSERT_TRUE(SetFileAttributesW(reader.c_str(), FILE_ATTRIBUTE_NORMAL));
}

// A Program Files folder of the test's own.
class FixedSpecialFolders final : public SpecialFolders {
 public:
  // Returns its folder only for kProgramFilesId; every other id, kProgramFilesX86Id included,
  // gives an empty string, so the reader can only be found under the test's folder.
  explicit FixedSpecialFolders(std::string programFiles) : programFiles_(std::move(programFiles)) {}
  std::string GetSpecialFolderPath(std::int32_t folderId) override {
    return folderId == kProgramFilesId ? programFiles_ : "";
  }

 private:
  std::string programFiles_;
};

class Win32DoItByFileTest : public ::testing::Test {
 protected:
  // Set before any test body starts the reader, so the copied child writes its record to log; the
  // destructor removes the variable for the tests that follow.
  Win32DoItByFileTest() { SetEnvironmentVariableW(L"QUILLMERE_CHILD_LOG", ToWide(log).c_str()); }
  ~Win32DoItByFileTest() override { SetEnvironmentVariableW(L"QUILLMERE_CHILD_LOG", nullptr); }

  void InstallReader(const std::string& path) {
    // CopyFileW creates no folders, so the parent folder is made first.
    MakeFolder(path.substr(0, path.rfind('\\')));
    const std::wstring child = ToWide(ExecutableFolder() + "\\" + QUILLMERE_CHILD);
    ASSERT_TRUE(CopyFileW(child.c_str(), ToWide(path).c_str(), FALSE)) << path;
  }
  void DoItByFile(const std::string& file) {
    // A new ReaderPrinter per call, built from the fixture's ports; the real launcher and steady
    // clock make the wait for the child a real one.
    ReaderPrinter({specialFolders, fs, messages, {launcher, pump, clock}}).DoItByFile(file);
  }

  // The folder name holds a space and bytes outside ASCII, so the reader's path must be quoted and
  // converted to wide text correctly.
  TempFolder temp{"Program Files \xc3\x84"};
  std::string programFiles = temp.Str();
  std::string log = programFiles + "\\reader.log";
  FixedSpecialFolders specialFolders{programFiles};
  Win32FileSystem fs;
  RecordingMessages messages;
  Win32ProcessLauncher launcher;
  CountingPump pump;
  SteadyClock clock;
};

// The record's first line is the command line the child received: quoted reader path, /p /h,
// quoted file. The second, "1 6", means a show state was passed and it was 6, SW_MINIMIZE.
TEST_F(Win32DoItByFileTest, StartsTheReaderMinimizedWithThePrintCommandLine) {
  const std::string reader = programFiles + "\\Adobe\\Reader 11.0\\Reader\\AcroRd32.exe";
  InstallReader(reader);
  const std::string file = "D:\\My Docs\\\xe6\x9d\xb1\xe4\xba\xac a.pdf";
  DoItByFile(file);
  EXPECT_TRUE(messages.shown.empty());
  const std::string record = test::ReadWholeFile(log);
  EXPECT_EQ(record, "\"" + reader + "\" /p /h \"" + file + "\"\n1 6");
}

// Only a tilde-prefixed file exists, which the search rejects, so one message titled
// kApplicationTitle is shown and no child starts, leaving the log empty.
TEST_F(Win32DoItByFileTest, WithoutAReaderTheUserIsTold) {
  MakeFile(programFiles + "\\Adobe\\Reader\\~AcroRd32.exe");
  DoItByFile("D:\\a.pdf");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, kApplicationTitle);
  EXPECT_EQ(test::ReadWholeFile(log), "");
}

}  // namespace
}  // namespace quillmere
