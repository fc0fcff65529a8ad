// When the program may end: at once when nothing is under way, else once the last long command
// has finished its part; exactly once however many close requests arrive.
#include "core/shutdown.h"

#include <gtest/gtest.h>

#include <optional>

namespace quillmere {
namespace {

TEST(ShutdownTest, EndsAtOnceWhenNothingIsUnderWay) {
  int ends = 0;
  Shutdown shutdown([&] { ++ends; });
  EXPECT_FALSE(shutdown.StopRequested());
  shutdown.RequestClose();
  shutdown.RequestClose();
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(shutdown.Ended());
  EXPECT_TRUE(shutdown.StopRequested());
}

TEST(ShutdownTest, WaitsForTheLastWorkInProgressHoweverOftenItIsAsked) {
  int ends = 0;
  Shutdown shutdown([&] { ++ends; });
  std::optional<Shutdown::Work> run(shutdown.BeginWork());
  {
    const Shutdown::Work scan = shutdown.BeginWork();
    shutdown.RequestClose();
    shutdown.RequestClose();  // a second signal while the first is being handled
    EXPECT_TRUE(shutdown.StopRequested());
  }
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(shutdown.WorkInProgress());
  run.reset();
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(shutdown.WorkInProgress());
}

TEST(ShutdownTest, WorkWithoutACloseRequestEndsNothing) {
  int ends = 0;
  Shutdown shutdown([&] { ++ends; });
  { const Shutdown::Work work = shutdown.BeginWork(); }
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(shutdown.Ended());
}

}  // namespace
}  // namespace quillmere
