/*
 * Checks the file list's row store through its 1-based positions: appending single rows and
 * batches, keeping every byte of a path, and setting and removing rows. It also covers rejecting
 * positions outside 1 to RowCount with a StepError that leaves the rows as they were, and clearing
 * selected rows or the whole list. The Rows and ListOf helpers turn a list into a vector of texts
 * and back, so each test compares whole contents in one expectation. A second group checks that
 * marks set through row ids move with their rows under SwapRows and go with ClearMarks.
 */
#include "filelist/file_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillmere {
namespace {

using Strings = std::vector<std::string>;

// Reads positions 1 to RowCount in order, so an empty list gives an empty vector.
Strings Rows(const FileList& list) {
  Strings rows;
  for (int position = 1; position <= list.RowCount(); ++position) {
    rows.push_back(list.RowText(position));
  }
  return rows;
}

FileList ListOf(const Strings& paths) {
  FileList list;
  for (const auto& path : paths) list.AppendFileRow(path);
  return list;
}

TEST(FileListTest, AppendsAtTheEndAndKeepsDuplicates) {
  FileList list;
  EXPECT_EQ(list.RowCount(), 0);
  list.AppendFileRow("/r/a.pdf");
  list.AppendFileRow("/r/b.pdf");
  list.AppendFileRow("/r/a.pdf");
  EXPECT_EQ(list.RowCount(), 3);
  EXPECT_EQ(list.RowText(1), "/r/a.pdf");
  EXPECT_EQ(Rows(list), (Strings{"/r/a.pdf", "/r/b.pdf", "/r/a.pdf"}));

  list.AppendFileRows({"/r/c.pdf", "/r/a.pdf"});
  EXPECT_EQ(Rows(list), (Strings{"/r/a.pdf", "/r/b.pdf", "/r/a.pdf", "/r/c.pdf", "/r/a.pdf"}));
}

TEST(FileListTest, BatchAppendKeepsNoSpareCapacity) {
  std::string roomy = "/r/a.pdf";
  roomy.reserve(4096);
  FileList list;
  list.AppendFileRows({roomy});
  // The copied and the moved string must both end up in rows holding under 64 bytes of capacity,
  // so the list does not carry the caller's reserved 4096 bytes along with the text.
  list.AppendFileRows({std::move(roomy)});
  for (int position : {1, 2}) {
    EXPECT_EQ(list.RowText(position), "/r/a.pdf");
    EXPECT_LT(list.RowRef(position).capacity(), 64u);
  }
}

TEST(FileListTest, KeepsEveryByteOfThePath) {
  const Strings odd = {
      std::string("/r/caf\xE9.pdf"),            // Latin-1, not valid UTF-8
      std::string("/r/line\nbreak.pdf"),        // a newline is a legal name character
      std::string("/r/\xFF\xFE\x80.pdf"),       // no text encoding at all
      std::string("/r/nul\0inside", 13),        // never from the system, still kept
      std::string("C:\\Reports\\a.pdf"),        // another system's syntax: not normalised
      std::string(""),                          // nothing is checked
      std::string("/r/\xC3\xA9t\xC3\xA9.pdf"),  // valid UTF-8
  };
  FileList list = ListOf(odd);
  EXPECT_EQ(Rows(list), odd);
  list.AppendFileRows(odd);
  // Rows 1 to 7 are the first batch, so row 8 is the first of the appended copy and row 11 is the
  // copy of the fourth entry, whose 13 bytes must not be cut short at the embedded zero.
  EXPECT_EQ(list.RowText(8), odd[0]);
  EXPECT_EQ(list.RowText(11).size(), 13u);
}

TEST(FileListTest, PositionsThatDoNotExistThrowAndChangeNothing) {
  FileList list = ListOf({"a", "b", "c"});
  // Zero, one past the last of three rows, a negative value and both ends of the int range, so
  // bounds arithmetic that wraps around would show up here.
  for (int position : {0, 4, -1, -2147483647 - 1, 2147483647}) {
    SCOPED_TRACE(position);
    try {
      list.RowText(position);
      ADD_FAILURE() << "no error";
    } catch (const StepError& error) {
      EXPECT_EQ(error.Number(), 35600);
      EXPECT_STREQ(error.what(), "Index out of bounds");
    }
    EXPECT_THROW(list.SetRowText(position, "x"), StepError);
    EXPECT_THROW(list.RemoveRow(position), StepError);
  }
  // RemoveRows takes a first position and a count: rows 2 to 4 run one past the end, and the
  // largest int as a count from row 3 would overflow a first-plus-count sum.
  EXPECT_THROW(list.RemoveRows(2, 3), StepError);
  EXPECT_THROW(list.RemoveRows(3, 2147483647), StepError);
  EXPECT_THROW(FileList().RowText(1), StepError);
  EXPECT_EQ(Rows(list), (Strings{"a", "b", "c"}));
}

TEST(FileListTest, SetsAndRemovesRowsByPosition) {
  FileList list = ListOf({"a", "b", "c", "d", "e"});
  // Trace: a,b,c,d,e becomes x,b,c,d,e; removing row 2 gives x,c,d,e; removing two rows from row 2
  // gives x,e; a count of zero then removes nothing.
  list.SetRowText(1, "x");
  list.RemoveRow(2);
  list.RemoveRows(2, 2);
  list.RemoveRows(1, 0);
  EXPECT_EQ(Rows(list), (Strings{"x", "e"}));
}

// "Clear Selected Files": the outcome of removing from the last selected row to the first.
struct ClearSelectedCase {
  const char* name;
  Strings rows;
  // Flags by row from 0; a flag list shorter than the rows leaves the later rows kept, and flags
  // past the last row are ignored.
  std::vector<bool> selected;
  Strings expected;
};

class ClearSelectedTest : public ::testing::TestWithParam<ClearSelectedCase> {};

TEST_P(ClearSelectedTest, KeepsTheOtherRowsInOrder) {
  const ClearSelectedCase& c = GetParam();
  FileList list = ListOf(c.rows);
  // ClearSelected returns how many rows it removed, which must equal the drop in size.
  const int removed = list.ClearSelected(c.selected);
  EXPECT_EQ(Rows(list), c.expected);
  EXPECT_EQ(removed, static_cast<int>(c.rows.size() - c.expected.size()));

  // The same as the walk from the last row to the first, one removal at a time.
  FileList walked = ListOf(c.rows);
  // Going from the last row up means each removal only shifts rows already passed, so flag i-1
  // still belongs to row i.
  for (int i = walked.RowCount(); i >= 1; --i) {
    if (static_cast<std::size_t>(i - 1) < c.selected.size() && c.selected[i - 1]) {
      walked.RemoveRow(i);
    }
  }
  EXPECT_EQ(Rows(walked), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClearSelectedTest,
    ::testing::Values(
        ClearSelectedCase{"RowsTwoAndFourOfFive",
                          {"1", "2", "3", "4", "5"},
                          {false, true, false, true, false},
                          {"1", "3", "5"}},
        ClearSelectedCase{
            "NothingSelected", {"1", "2", "3"}, {false, false, false}, {"1", "2", "3"}},
        ClearSelectedCase{"NoFlagsAtAll", {"1", "2"}, {}, {"1", "2"}},
        ClearSelectedCase{"Everything", {"1", "2", "3"}, {true, true, true}, {}},
        ClearSelectedCase{
            "FirstAndLast", {"1", "2", "3", "4"}, {true, false, false, true}, {"2", "3"}},
        ClearSelectedCase{
            "Duplicates", {"a", "a", "b", "a"}, {false, true, false, true}, {"a", "b"}},
        ClearSelectedCase{"ShortFlags", {"1", "2", "3", "4"}, {true, true}, {"3", "4"}},
        ClearSelectedCase{"FlagsBeyondTheRows", {"1", "2"}, {false, true, true, true}, {"1"}},
        ClearSelectedCase{"EmptyList", {}, {true}, {}}),
    [](const ::testing::TestParamInfo<ClearSelectedCase>& info) { return info.param.name; });

TEST(FileListTest, ClearListRemovesEveryRow) {
  FileList list = ListOf({"a", "b", "a"});
  list.ClearList();
  EXPECT_EQ(list.RowCount(), 0);
  list.ClearList();  // an empty list stays empty
  EXPECT_EQ(list.RowCount(), 0);
  // After clearing, new rows start again at position 1.
  list.AppendFileRow("c");
  EXPECT_EQ(Rows(list), (Strings{"c"}));
}

}  // namespace
}  // namespace quillmere

namespace quillmere {
namespace {

// The marks of a run follow their rows when rows move, and go when the next run starts.
TEST(FileListMarksTest, FollowTheirRowsAndGoWithANewRun) {
  FileList list;
  list.AppendFileRows({"/a.pdf", "/b.pdf", "/c.pdf", "/d.pdf"});
  // Marked from the last row up, as a stop marks the rows it did not start.
  list.SetMark(list.RowId(4), RowFate::kNotStarted, "");
  // The reason is added after the fate's wording, as the expected "Not printed: no reader" shows.
  list.SetMark(list.RowId(2), RowFate::kNotPrinted, "no reader");
  list.SetMark(list.RowId(1), RowFate::kPrinted, "");
  // Rows a,b,c,d become d,b,c,a after the first swap and d,c,b,a after the second, so the marks
  // read from the top as not started, none, not printed, printed.
  list.SwapRows(1, 4);
  list.SwapRows(2, 3);
  const std::vector<std::string> marks = {list.MarkText(1), list.MarkText(2), list.MarkText(3),
                                          list.MarkText(4)};
  EXPECT_EQ(marks, (std::vector<std::string>{"Not started: the run was stopped before this file",
                                             "", "Not printed: no reader", "Printed"}));
  // Row 3 now holds the second file added, and its earlier mark is replaced by the new one.
  list.SetMark(list.RowId(3), RowFate::kWaiting, "");
  EXPECT_EQ(list.MarkText(3), "Waiting in the printer's queue");
  list.ClearMarks();
  for (int position = 1; position <= 4; ++position) {
    // ClearMarks resets every row to kNone while all four positions stay readable.
    EXPECT_EQ(list.MarkOf(position), RowFate::kNone);
  }
}

}  // namespace
}  // namespace quillmere
