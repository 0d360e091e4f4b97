// Sharing a finished run in the authored scene: the results screen's share button writes the run's
// picture into the data folder's shares folder, where it reads back with the total, the terminal says
// where it went, and a share after a failed write still works.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/game_fixture.h"
#include "../support/picture_reader.h"
#include "app/menu_driver.h"
#include "app/view_builder.h"
#include "engine/persist/file_io.h"
#include "engine/render/jpeg_codec.h"
#include "engine/scene/content_loader.h"
#include "engine/services/advertisement.h"
#include "engine/services/scripted_ad_provider.h"
#include "engine/services/share_sheet.h"
#include "entities/snapshot/snapshot_camera.h"
#include "run/session/game_session.h"
#include "services/snapshot/screenshot_sharer.h"
#include "ui/navigator/screen_id.h"
#include "ui/navigator/screen_navigator.h"

using namespace engine;

namespace {

// Run after the scene load, after the run starts and after the game over, so that what each sets
// going has played on before the next line reads or clicks.
constexpr float kSettle = 0.6f;

class ShareScene : public GameFixture {
 protected:
  Ref<GameSession> session;

  // The order matters: the content is loaded and the ad provider set before the menu scene, and
  // the session is fetched only once that scene has run. FromMode gives an optional, so a mode it
  // did not know would throw at value().
  void SetUp() override {
    GameFixture::SetUp();
    ContentLoader::LoadBuild(BRINDLEFOX_SOURCE_DIR "/content");
    Advertisement::SetProvider(std::make_unique<ScriptedAdProvider>(ScriptedAdProvider::FromMode("none").value()));
    LoadSceneNow("menu");
    RunFor(kSettle);
    session = GameSession::Instance();
    session->StartRun();
    RunFor(kSettle);
  }

  // Clicks the first active button whose label matches exactly. The buttons are gathered anew on
  // each call, so a press sees the screen as it is now. FAIL returns from this helper only; the
  // calling test goes on to its next line.
  void Press(const std::string& label) {
    for (const auto& button : app::MenuDriver::ActiveButtons(app::ActiveScreenRoots()))
      if (app::MenuDriver::Label(button) == label) {
        app::MenuDriver::Click(button);
        return;
      }
    FAIL() << "no button '" << label << "' on screen " << ScreenNavigator::Instance()->current;
  }

  static app::ViewModel View() {
    app::MenuDriver menu;
    menu.SetButtons(app::MenuDriver::ActiveButtons(app::ActiveScreenRoots()));
    return app::BuildView({13, 20}, menu);
  }

  // Decodes the written file and reads it as one text grid, the map rows first and the widget rows
  // below them. A missing file reaches the decoder as empty bytes.
  static std::vector<std::string> SharedPictureRows() {
    const PixelBuffer picture = DecodeJpeg(ReadFileBytes(ScreenshotSharer::PicturePath()).value_or(""));
    return picture_reader::ReadRows(picture, SnapshotCamera::Columns, SnapshotCamera::MapRows + SnapshotCamera::WidgetRows);
  }
};

TEST_F(ShareScene, AFinishedRunsPictureIsSharedWithItsTotal) {
  session->AddScore(4711);
  session->GameOver();
  RunFor(kSettle);
  ASSERT_EQ(ScreenNavigator::Instance()->current, static_cast<int>(ScreenId::RunResults));
  // Taken from the run's stats rather than assumed to be 4711, so anything else that counts
  // towards the total does not break the test.
  const int total = session->stats->total;
  // The picture is searched for this total below, so no share is pressed until the camera's own
  // text shows it.
  ASSERT_TRUE(RunUntil([&] { return SnapshotCamera::Instance()->valueText->text == std::to_string(total); }, 15.0f))
      << "the results never reached the run summary";

  // The fault is set once and never cleared here, yet the second share must succeed: it holds for
  // one write only.
  SetWriteFaultForTests(WriteFault::AfterWrite);
  Press("Share");
  EXPECT_TRUE(log().Contains("ScreenshotSharer: the picture was not written", LogLevel::Error));
  EXPECT_FALSE(FileExists(ScreenshotSharer::PicturePath()));

  Press("Share");
  ASSERT_TRUE(FileExists(ScreenshotSharer::PicturePath())) << "a share after a failed one still writes";
  const PixelBuffer picture = DecodeJpeg(ReadFileBytes(ScreenshotSharer::PicturePath()).value_or(""));
  EXPECT_EQ(picture.width(), 288);
  EXPECT_EQ(picture.height(), 192);
  const std::vector<std::string> rows = SharedPictureRows();
  // Row MapRows + 1 is the second widget row, as rows count from 0. A picture with too few rows
  // makes at() throw instead of reading past the end.
  EXPECT_NE(rows.at(SnapshotCamera::MapRows + 1).find(std::to_string(total)), std::string::npos)
      << "the total " << total << " in the picture's row: '" << rows.at(SnapshotCamera::MapRows + 1) << "'";
  EXPECT_NE(rows.at(SnapshotCamera::MapRows / 2).find('@'), std::string::npos) << "the posed player";

  const std::string notice = View().notice;
  EXPECT_NE(notice.find(ScreenshotSharer::PicturePath()), std::string::npos) << notice;
  // An assert, since back() on an empty list is undefined. The last entry is the newest share, and
  // its message is read from a file too.
  ASSERT_FALSE(ShareSheet::Shared().empty());
  EXPECT_NE(ReadFileBytes(ShareSheet::Shared().back().messagePath).value_or("").find(std::to_string(total)),
            std::string::npos);
}

}  // namespace
