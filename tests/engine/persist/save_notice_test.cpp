// The save notice: each file whose last save failed stays noted until that file saves again.
#include "engine/persist/save_notice.h"

#include <gtest/gtest.h>

namespace {

using engine::LastSaveFailure;
using engine::NoteSaveFailure;
using engine::NoteSaveSuccess;
using engine::SaveFailures;

class SaveNoticeTest : public ::testing::Test {
 protected:
  // The noted failures outlive a test, so they are cleared on both sides: before, against
  // leftovers, and after, for whatever runs next.
  void SetUp() override { engine::ResetSaveNoticeForTests(); }
  void TearDown() override { engine::ResetSaveNoticeForTests(); }
};

TEST_F(SaveNoticeTest, AnotherFilesSuccessLeavesAFailureNoted) {
  NoteSaveFailure("progress.dat", "disk full");
  NoteSaveFailure("missions.dat", "disk full");
  NoteSaveSuccess("missions.dat");
  ASSERT_TRUE(LastSaveFailure().has_value()) << "the progress file is still unsaved";
  EXPECT_EQ(LastSaveFailure()->path, "progress.dat");
  NoteSaveSuccess("progress.dat");
  EXPECT_FALSE(LastSaveFailure().has_value());
}

TEST_F(SaveNoticeTest, AFileFailingAgainIsNotedOnceWithItsNewReason) {
  NoteSaveFailure("progress.dat", "disk full");
  NoteSaveFailure("prefs.json", "disk full");
  // The repeated failure replaces the older entry and goes to the end: progress, prefs becomes
  // prefs, progress. That leaves two entries, with prefs.json at index 0 and progress.dat as the
  // last failure, now with the reason quota.
  NoteSaveFailure("progress.dat", "quota");
  ASSERT_EQ(SaveFailures().size(), 2u);
  EXPECT_EQ(SaveFailures()[0].path, "prefs.json");
  EXPECT_EQ(LastSaveFailure()->path, "progress.dat");
  EXPECT_EQ(LastSaveFailure()->reason, "quota");
}

}  // namespace
