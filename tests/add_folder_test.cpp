// Add Folder on real folders in a temp dir, and on the in-memory drive for roots and failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "add_files_fakes.h"
#include "core/shutdown.h"
#include "fakes.h"
#include "platform/posix/posix_file_system.h"
#include "scan/add_folder.h"
#include "test_support.h"

namespace quillmere {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
using test::TempDir;
using test::WriteFile;

// Gives the same answer to every prompt and records each prompt it was shown; the cancel test sets
// the answer to an empty string.
class ScriptedPicker final : public FolderPicker {
 public:
  std::string BrowseForFolderPath(const std::string& prompt) override {
    prompts.push_back(prompt);
    return answer;
  }
  std::string answer;
  Strings prompts;
};

// Records the pointer's changes, and whether it was busy when each row came in.
class RecordingPointer final : public WindowPointer {
 public:
  void SetBusyPointer() override { changes.push_back("busy"); }
  void SetDefaultPointer() override { changes.push_back("default"); }
  Strings changes;
};

// Fails busyEachTime for any row appended while the last recorded pointer change is not "busy",
// that is, before SetBusyPointer or after SetDefaultPointer.
class PointerCheckingRows final : public FileRows {
 public:
  explicit PointerCheckingRows(const RecordingPointer& pointer) : pointer_(pointer) {}
  int RowCount() const override { return static_cast<int>(rows.size()); }
  std::string RowText(int position) const override { return rows.at(position - 1); }
  // Rows are only ever appended here, so a position names one row for good.
  std::uint64_t RowId(int position) const override { return static_cast<std::uint64_t>(position); }
  void AppendFileRow(const std::string& path) override {
    rows.push_back(path);
    // The flag starts true and, being combined with &&, stays false once any row misses the busy
    // pointer.
    busyEachTime = busyEachTime && !pointer_.changes.empty() && pointer_.changes.back() == "busy";
  }
  Strings rows;
  bool busyEachTime = true;

 private:
  const RecordingPointer& pointer_;
};

// A pump that runs a command once, at its first call, as a click during the scan would.
class CommandPump final : public EventPump {
 public:
  void Pump() override {
    // The command is taken out before it is called, so it runs only once, and a Pump reached from
    // inside it finds nothing left to run.
    if (command) std::exchange(command, nullptr)();
  }
  std::function<void()> command;
};

class AddFolderRealTest : public ::testing::Test {
 protected:
  // An empty folder passed here stands in for the user cancelling the picker.
  void Run(const std::string& folder) {
    picker.answer = folder;
    adder.AddFolder();
  }
  std::string Root() const { return temp.Str() + "/Reports"; }

  TempDir temp;
  PosixFileSystem files;
  ScriptedPicker picker;
  RecordingPointer pointer;
  PointerCheckingRows rows{pointer};
  CountingPump pump;
  RecordingMessages messages;
  // Declared after the members it is built from, so those are already constructed when their
  // references are taken; moving it above them would hand it unbuilt objects.
  FolderAdder adder{{picker, pointer, rows, files, pump, messages}};
};

// The expected order puts a folder's files before those of its subfolders, level by level. A
// non-zero pump count shows the walk yields to events while it scans.
TEST_F(AddFolderRealTest, AddsEveryPdfBreadthFirstUnderTheBusyPointer) {
  WriteFile(Root() + "/2012/Q1/c.pdf", "");
  WriteFile(Root() + "/2012/b.pdf", "");
  WriteFile(Root() + "/a.pdf", "");
  Run(Root());
  EXPECT_EQ(picker.prompts, (Strings{"Please select folder:"}));
  EXPECT_EQ(rows.rows,
            (Strings{Root() + "/a.pdf", Root() + "/2012/b.pdf", Root() + "/2012/Q1/c.pdf"}));
  EXPECT_EQ(pointer.changes, (Strings{"busy", "default"}));
  EXPECT_TRUE(rows.busyEachTime);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_GT(pump.count, 0);
  EXPECT_FALSE(adder.Scanning());
}

TEST_F(AddFolderRealTest, AFolderGivenWithItsSeparatorJoinsLikeARootWithSingleSeparators) {
  WriteFile(Root() + "/x.pdf", "");
  WriteFile(Root() + "/Sub/y.pdf", "");
  // "/" comes back from the picker with its separator; the doubled joins are reduced.
  Run(Root() + "/");
  EXPECT_EQ(rows.rows, (Strings{Root() + "/x.pdf", Root() + "/Sub/y.pdf"}));
}

// A name starting with "~" is skipped but one with "~" inside is kept. The ".pdf" must end the
// name, in any letter case, and belong to a file, not a folder.
TEST_F(AddFolderRealTest, TakesPdfNamesOnlyWhateverTheirCaseAndPassesOverTildeNames) {
  for (const char* name : {"~temp.pdf", "a~b.pdf", "REPORT.PDF", "notes.txt", "report.pdf.bak"}) {
    WriteFile(Root() + "/" + name, "");
  }
  fs::create_directories(Root() + "/old.pdf");  // a folder, not a file
  Run(Root());
  EXPECT_EQ(rows.rows, (Strings{Root() + "/a~b.pdf", Root() + "/REPORT.PDF"}));
}

// A hidden file directly in the chosen folder is added, while the hidden folder .cache is not
// entered at all.
TEST_F(AddFolderRealTest, AddsHiddenFilesOfVisibleFoldersButNothingFromHiddenFolders) {
  WriteFile(Root() + "/.hidden.pdf", "");
  WriteFile(Root() + "/.cache/inside.pdf", "");
  Run(Root());
  EXPECT_EQ(rows.rows, (Strings{Root() + "/.hidden.pdf"}));
}

// Nothing is de-duplicated. A folder that yields no PDF adds no row and shows no message, since an
// empty result is not an error.
TEST_F(AddFolderRealTest, TwiceAddsEverythingTwiceAndNothingFoundShowsNothing) {
  WriteFile(Root() + "/a.pdf", "");
  WriteFile(Root() + "/Empty/notes.txt", "");
  Run(Root());
  Run(Root());
  EXPECT_EQ(rows.rows, (Strings{Root() + "/a.pdf", Root() + "/a.pdf"}));
  Run(Root() + "/Empty");
  EXPECT_EQ(rows.rows.size(), 2u);
  EXPECT_TRUE(messages.shown.empty());
}

// The "?" in the folder names must be read and joined as an ordinary character: both levels below
// "what?" are reached, and nothing is reported.
TEST_F(AddFolderRealTest, AFolderWithAQuestionMarkInItsNameIsWalkedLikeAnyOther) {
  WriteFile(Root() + "/top.pdf", "");
  WriteFile(Root() + "/what?/inside.pdf", "");
  WriteFile(Root() + "/what?/deeper?/last.pdf", "");
  Run(Root());
  EXPECT_EQ(rows.rows, (Strings{Root() + "/top.pdf", Root() + "/what?/inside.pdf",
                                Root() + "/what?/deeper?/last.pdf"}));
  EXPECT_TRUE(messages.shown.empty());
}

// A pump count of zero shows that no scan started after the empty answer.
TEST_F(AddFolderRealTest, CancelLeavesTheListAndThePointerAlone) {
  rows.rows = {"/kept.pdf"};
  Run("");
  EXPECT_EQ(rows.rows, (Strings{"/kept.pdf"}));
  EXPECT_TRUE(pointer.changes.empty());
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(pump.count, 0);
}

// The message is the heading, two carriage returns, then the unreadable folder, with the
// exclamation style and the program's title.
TEST_F(AddFolderRealTest, AChosenFolderThatIsGoneIsReportedAndThePointerComesBack) {
  Run(Root() + "/gone");
  EXPECT_TRUE(rows.rows.empty());
  EXPECT_EQ(pointer.changes, (Strings{"busy", "default"}));
  EXPECT_EQ(messages.shown,
            (std::vector<ShownMessage>{{"These folders could not be read, so their PDF files were "
                                        "not added:\r\r" +
                                            Root() + "/gone",
                                        kStyleExclamation, "Quillmere"}}));
}

// The in-memory drive: a root chosen in the picker, folders that vanish, rows that fail.
class AddFolderDriveTest : public ::testing::Test {
 protected:
  // The picker returns the drive root with its trailing backslash, so every join passes through
  // the root-join handling.
  void SetUp() override {
    tree.AddFile("D:\\x.pdf");
    tree.AddFolder("D:\\Sub");
    tree.AddFile("D:\\Sub\\y.pdf");
    tree.AddFolder("D:\\Sub\\Deep");
    tree.AddFile("D:\\Sub\\Deep\\z.pdf");
    picker.answer = "D:\\";
  }
  FakeFileSystem tree;
  DriveFiles files{tree};
  ScriptedPicker picker;
  RecordingPointer pointer;
  VectorRows rows;
  CommandPump pump;
  RecordingMessages messages;
};

// Without reducing the root join, the first row would read D:\\x.pdf.
TEST_F(AddFolderDriveTest, ADriveRootGivesSingleBackslashes) {
  FolderAdder adder({picker, pointer, rows, files, pump, messages});
  adder.AddFolder();
  EXPECT_EQ(rows.rows, (Strings{"D:\\x.pdf", "D:\\Sub\\y.pdf", "D:\\Sub\\Deep\\z.pdf"}));
}

// Nothing below D:\Sub is reached, including Deep and its z.pdf. The folder is named once in a
// single message after the walk ends.
TEST_F(AddFolderDriveTest, FoldersThatCannotBeReadAreNamedOnceAtTheEnd) {
  tree.MakeUnreadable("D:\\Sub");
  FolderAdder adder({picker, pointer, rows, files, pump, messages});
  adder.AddFolder();
  EXPECT_EQ(rows.rows, (Strings{"D:\\x.pdf"}));
  EXPECT_EQ(pointer.changes, (Strings{"busy", "default"}));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "These folders could not be read, so their PDF files were not added:\r\rD:\\Sub");
}

// DriveFiles strips the trailing backslash of "D:\", so the root is recorded in tree.reads as
// "D:". Each folder is expected exactly twice, including the empty one and the unreadable one.
TEST_F(AddFolderDriveTest, EachFolderIsReadAtMostTwiceAlsoWhenItHoldsNoPdfOrCannotBeRead) {
  tree.AddFolder("D:\\Empty");
  tree.AddFolder("D:\\Locked");
  tree.MakeUnreadable("D:\\Locked");
  FolderAdder adder({picker, pointer, rows, files, pump, messages});
  adder.AddFolder();
  EXPECT_EQ(rows.rows, (Strings{"D:\\x.pdf", "D:\\Sub\\y.pdf", "D:\\Sub\\Deep\\z.pdf"}));
  for (const char* folder : {"D:", "D:\\Empty", "D:\\Locked", "D:\\Sub", "D:\\Sub\\Deep"}) {
    EXPECT_EQ(std::count(tree.reads.begin(), tree.reads.end(), folder), 2) << folder;
  }
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "These folders could not be read, so their PDF files were not added:\r\rD:\\Locked");
}

// With a limit of 2, the third append throws StepError(7, "Out of memory"). The scan stops there,
// and the message quotes the error text.
TEST_F(AddFolderDriveTest, ARowThatCannotBeAddedStopsTheScanKeepsTheRowsAndSaysSo) {
  LimitedRows limited;
  limited.limit = 2;
  FolderAdder adder({picker, pointer, limited, files, pump, messages});
  adder.AddFolder();
  EXPECT_EQ(limited.rows, (Strings{"D:\\x.pdf", "D:\\Sub\\y.pdf"}));
  EXPECT_EQ(pointer.changes, (Strings{"busy", "default"}));
  EXPECT_EQ(messages.shown,
            (std::vector<ShownMessage>{{"Adding the folder's files stopped: Out of memory\r\r"
                                        "The files added before that stay in the list.",
                                        kStyleExclamation, "Quillmere"}}));
  EXPECT_FALSE(adder.Scanning());
}

// The first pump runs a nested AddFolder. It is refused with a message and never prompts, which is
// why only one prompt is recorded.
TEST_F(AddFolderDriveTest, ASecondAddFolderDuringTheScanIsRefusedAndTheFirstFinishes) {
  FolderAdder adder({picker, pointer, rows, files, pump, messages});
  pump.command = [&] { adder.AddFolder(); };
  adder.AddFolder();
  EXPECT_EQ(picker.prompts.size(), 1u);
  EXPECT_EQ(rows.rows, (Strings{"D:\\x.pdf", "D:\\Sub\\y.pdf", "D:\\Sub\\Deep\\z.pdf"}));
  EXPECT_EQ(pointer.changes, (Strings{"busy", "default"}));
  EXPECT_EQ(messages.shown,
            (std::vector<ShownMessage>{
                {"A folder is still being added. Please wait until it has finished.",
                 kStyleExclamation, "Quillmere"}}));
  // Once it has ended, the next one runs.
  adder.AddFolder();
  // The second run adds the same three files again: 3 + 3 = 6.
  EXPECT_EQ(rows.rows.size(), 6u);
}

// The program closing in the middle of the walk (the close box, a signal) stops it at its next
// pump: nothing more is read or added, nothing is said, and the pointer comes back.
TEST_F(AddFolderDriveTest, ClosingTheProgramStopsTheScanAtItsNextPumpQuietly) {
  // Passed to the adder as its optional seventh member; the first pump calls RequestClose.
  Shutdown shutdown(nullptr);
  FolderAdder adder({picker, pointer, rows, files, pump, messages, &shutdown});
  pump.command = [&] { shutdown.RequestClose(); };
  adder.AddFolder();
  EXPECT_TRUE(rows.rows.empty());
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(pointer.changes, (Strings{"busy", "default"}));
  EXPECT_FALSE(adder.Scanning());
  // At most the root has been read before the first pump sees the close request.
  EXPECT_LE(tree.reads.size(), 1u);
}

}  // namespace
}  // namespace quillmere
