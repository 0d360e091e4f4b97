// Sharing the result picture: the JPEG lands in the data folder's shares folder with its message beside
// it, each share replaces the last, and a write that fails is logged without blocking the next share.
#include "services/snapshot/screenshot_sharer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "../support/game_fixture.h"
#include "engine/object/game_object.h"
#include "engine/persist/data_folder.h"
#include "engine/persist/file_io.h"
#include "engine/render/jpeg_codec.h"
#include "engine/services/share_sheet.h"

using namespace engine;

namespace {

// Shares small single-colour textures and then looks in three places: the files on disk, the list
// ShareSheet keeps and the log. No test runs a frame between Share and its checks, so the whole
// share must be over when the call returns. The sharer's public busy, value and texture fields
// show what state a call left behind, after a success as well as after a failure.
class ScreenshotSharerTest : public GameFixture {
 protected:
  Ref<ScreenshotSharer> sharer;

  void SetUp() override {
    GameFixture::SetUp();
    sharer = GameObject::Create("Sharer")->AddComponent<ScreenshotSharer>();
  }

  // Width and height differ (30 by 20) so that swapping them would show in the decoded size, and a
  // single colour lets one pixel stand for the picture.
  static Texture2D Picture(const Color& colour) {
    Texture2D texture(30, 20);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 30; ++x) texture.SetPixel(x, y, colour);
    return texture;
  }
};

TEST_F(ScreenshotSharerTest, ThePictureAndItsMessageGoIntoTheSharesFolder) {
  EXPECT_EQ(ScreenshotSharer::Instance(), sharer);
  sharer->Share(Picture(Color::white()), 1234);
  const std::string path = ScreenshotSharer::PicturePath();
  EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(DataFolder::Path()) / "shares")
      << "inside the folder, not beside it with the name run on";
  const PixelBuffer first = DecodeJpeg(ReadFileBytes(path).value_or(""));
  EXPECT_EQ(first.width(), 30);
  EXPECT_EQ(first.height(), 20);
  // JPEG is lossy, so the centre pixel gets a margin: above 240 for white's 255 here, below 15 for
  // black's 0 further down.
  EXPECT_GT(first.At(15, 10).r, 240);

  // Stops the test on a wrong count, because back() on an empty list is undefined.
  ASSERT_EQ(ShareSheet::Shared().size(), 1u);
  const SharedItem& shared = ShareSheet::Shared().back();
  EXPECT_EQ(shared.imagePath, path);
  EXPECT_EQ(shared.message, "I sneaked to a total of 1234 in Brindlefox. Can you get further?");
  EXPECT_EQ(ReadFileBytes(shared.messagePath).value_or(""), shared.message);
  EXPECT_FALSE(sharer->busy);
  EXPECT_EQ(sharer->value, 1234);

  sharer->Share(Picture(Color::black()), 5);
  EXPECT_LT(DecodeJpeg(ReadFileBytes(path).value_or("")).At(15, 10).r, 15) << "the second share replaces the file";
  EXPECT_EQ(ShareSheet::Shared().size(), 2u);
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
    EXPECT_TRUE(entry.path().filename() == "result.jpg" || entry.path().filename() == "result.txt")
        << "no temporary left: " << entry.path();
}

TEST_F(ScreenshotSharerTest, WhileBusyAShareOnlyKeepsThePictureAndNumber) {
  // Share has cleared busy by the time it returns in the other tests, so the flag is set by hand
  // to reach this case.
  sharer->busy = true;
  sharer->Share(Picture(Color::white()), 9);
  EXPECT_EQ(sharer->value, 9);
  EXPECT_TRUE(sharer->texture.has_value());
  EXPECT_FALSE(FileExists(ScreenshotSharer::PicturePath()));
  EXPECT_TRUE(ShareSheet::Shared().empty());
}

TEST_F(ScreenshotSharerTest, AFailedWriteIsLoggedAndTheNextShareStillWorks) {
  for (WriteFault fault : {WriteFault::BeforeWrite, WriteFault::AfterWrite}) {
    SCOPED_TRACE(static_cast<int>(fault));
    // The first pass ends with one successful share in the list; without this reset the second
    // pass would fail its check for an empty one.
    ShareSheet::ResetForTests();
    // Nothing clears the fault before the share of 11, which must succeed, so the test relies on a
    // fault hitting only one write.
    SetWriteFaultForTests(fault);
    sharer->Share(Picture(Color::white()), 10);
    EXPECT_FALSE(sharer->busy) << "the failure must not leave the sharer stuck";
    EXPECT_TRUE(ShareSheet::Shared().empty()) << "no sheet for a picture that was not written";
    EXPECT_TRUE(log().Contains("ScreenshotSharer: the picture was not written to", LogLevel::Error));

    sharer->Share(Picture(Color::white()), 11);
    ASSERT_EQ(ShareSheet::Shared().size(), 1u);
    EXPECT_TRUE(FileExists(ScreenshotSharer::PicturePath()));
  }
}

TEST_F(ScreenshotSharerTest, AFileWhereTheSharesFolderShouldBeIsLogged) {
  WriteFileAtomic(PathCombine(DataFolder::Path(), ScreenshotSharer::SharesFolder), "in the way");
  sharer->Share(Picture(Color::white()), 3);
  EXPECT_FALSE(sharer->busy);
  EXPECT_TRUE(log().Contains("ScreenshotSharer: the picture was not written to", LogLevel::Error));
  EXPECT_EQ(ReadFileBytes(PathCombine(DataFolder::Path(), ScreenshotSharer::SharesFolder)).value_or(""), "in the way")
      << "nothing of the player's is overwritten";
}

TEST_F(ScreenshotSharerTest, ALinkWhereTheSharesFolderShouldBeIsNeverWrittenThrough) {
  const std::string elsewhere = PathCombine(DataFolder::Path(), "elsewhere");
  // The link's target is a real, empty folder, so a write that followed the link would succeed and
  // show up there.
  CreateDirectories(elsewhere);
  const std::string shares = PathCombine(DataFolder::Path(), ScreenshotSharer::SharesFolder);
  ASSERT_EQ(::symlink(elsewhere.c_str(), shares.c_str()), 0);
  sharer->Share(Picture(Color::white()), 3);
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere)) << "neither the picture nor its message went through the link";
  EXPECT_TRUE(ShareSheet::Shared().empty());
  EXPECT_TRUE(log().Contains("symbolic link", LogLevel::Error));
  // is_symlink looks at the link itself and not at its target, so a real folder put in its place
  // would fail here.
  EXPECT_TRUE(std::filesystem::is_symlink(shares)) << "left as it is";
}

}  // namespace
