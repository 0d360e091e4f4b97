// The platform's share sheet: the message goes into a text file beside the picture, and every share is
// recorded for the front end, also when the message could not be kept.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/persist/file_io.h"
#include "engine/services/share_sheet.h"
#include "engine/testing/engine_fixture.h"

using namespace engine;

namespace {

class ShareSheetTest : public EngineFixture {};

TEST_F(ShareSheetTest, TheMessageIsKeptBesideThePicture) {
  const std::string picture = PathCombine(dataPath(), "result.jpg");
  NativeShareImage(picture.c_str(), "I got 42");
  NativeShareImage(picture.c_str(), "I got 43");
  ASSERT_EQ(ShareSheet::Shared().size(), 2u);
  const SharedItem& last = ShareSheet::Shared().back();
  EXPECT_EQ(last.imagePath, picture);
  EXPECT_EQ(last.messagePath, PathCombine(dataPath(), "result.txt"));
  EXPECT_EQ(ReadFileBytes(last.messagePath).value_or(""), "I got 43") << "each share replaces the message";

  NativeShareText("just words");
  EXPECT_EQ(ShareSheet::Shared().back().imagePath, "");
  EXPECT_EQ(ShareSheet::Shared().back().message, "just words");
}

TEST_F(ShareSheetTest, AMessageThatCannotBeWrittenIsLoggedAndTheShareStillRecorded) {
  const std::string picture = PathCombine(PathCombine(dataPath(), "missing-folder"), "result.jpg");
  NativeShareImage(picture.c_str(), "I got 7");
  ASSERT_EQ(ShareSheet::Shared().size(), 1u);
  EXPECT_EQ(ShareSheet::Shared().back().messagePath, "");
  EXPECT_TRUE(log().Contains("ShareSheet: the message was not kept beside the picture"));
}

}  // namespace
