// Sharing a finished run in the authored scenes: the results screen's share button writes the run's
// picture into the data folder's shares folder, where it reads back with the total, the terminal says
// where it went, and a share after a failed write still works. The picture is always of the run just
// played, even when Share is pressed before the results reach the run summary.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/game_fixture.h"
#include "../support/picture_reader.h"
#include "app/game_host.h"
#include "app/menu_driver.h"
#include "app/view_builder.h"
#include "core/constants/game_constants.h"
#include "engine/persist/file_io.h"
#include "engine/render/jpeg_codec.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/scene_manager.h"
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

// Has to be long enough for the results screen to appear after a run ends, yet short enough that
// the results have not reached the run summary. The early share tests depend on both.
constexpr float kSettle = 0.6f;

// Drives the authored scenes through a run, its end and the buttons a player would press, then
// judges a share by decoding the written picture back into rows of text. A test may share before
// or after the results reach the run summary, and both must give the run just played.
class ShareScene : public GameFixture {
 protected:
  // The run of the scene loaded last. Fetch it again after each scene change, as the level test
  // does.
  Ref<GameSession> session;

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

  // Gathers the buttons afresh on each call, so it presses only what the current screen offers,
  // and the label must match exactly. It returns right after the click, so the list is not walked
  // further once the click may have changed the screen. A missing label fails the test but ends
  // only this helper.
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

  // A caught run: its results screen, before the mission walk reaches the run summary.
  void CatchPlayer() {
    session->GameOver();
    RunFor(kSettle);
    ASSERT_EQ(ScreenNavigator::Instance()->current, static_cast<int>(ScreenId::RunResults));
  }

  // The picture's line under the widget's caption: the total, or the level's label.
  static std::string SharedHeadline() { return SharedPictureRows().at(SnapshotCamera::MapRows + 1); }

  // The map rows come first and the widget's rows follow, so index MapRows is the caption and
  // MapRows + 1 the headline. Callers use at(), which throws if the picture yields too few rows.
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
  // Compared through the session's own total, not 4711, so the test holds if anything else adds to
  // the score.
  const int total = session->stats->total;
  ASSERT_TRUE(RunUntil([&] { return SnapshotCamera::Instance()->valueText->text == std::to_string(total); }, 15.0f))
      << "the results never reached the run summary";

  // Nothing clears the fault before the second press, so the test relies on it spoiling one write
  // only.
  SetWriteFaultForTests(WriteFault::AfterWrite);
  Press("Share");
  EXPECT_TRUE(log().Contains("ScreenshotSharer: the picture was not written", LogLevel::Error));
  // A failed write must leave no picture behind at the path.
  EXPECT_FALSE(FileExists(ScreenshotSharer::PicturePath()));

  Press("Share");
  ASSERT_TRUE(FileExists(ScreenshotSharer::PicturePath())) << "a share after a failed one still writes";
  const PixelBuffer picture = DecodeJpeg(ReadFileBytes(ScreenshotSharer::PicturePath()).value_or(""));
  EXPECT_EQ(picture.width(), 288);
  EXPECT_EQ(picture.height(), 192);
  const std::vector<std::string> rows = SharedPictureRows();
  EXPECT_NE(rows.at(SnapshotCamera::MapRows + 1).find(std::to_string(total)), std::string::npos)
      << "the total " << total << " in the picture's row: '" << rows.at(SnapshotCamera::MapRows + 1) << "'";
  // The player stands in the middle row of the map part.
  EXPECT_NE(rows.at(SnapshotCamera::MapRows / 2).find('@'), std::string::npos) << "the posed player";

  const std::string notice = View().notice;
  EXPECT_NE(notice.find(ScreenshotSharer::PicturePath()), std::string::npos) << notice;
  // The last entry belongs to the share that succeeded, and its message must carry the same total
  // as the picture.
  ASSERT_FALSE(ShareSheet::Shared().empty());
  EXPECT_NE(ReadFileBytes(ShareSheet::Shared().back().messagePath).value_or("").find(std::to_string(total)),
            std::string::npos);
}

TEST_F(ShareScene, AShareBeforeTheRunSummaryPicturesThisRun) {
  session->AddScore(321);
  const int total = session->stats->total;
  // Unlike the test above, nothing waits for the run summary here, so the share itself has to
  // bring this run's total into the picture.
  CatchPlayer();
  Press("Share");
  ASSERT_TRUE(FileExists(ScreenshotSharer::PicturePath()));
  EXPECT_NE(SharedHeadline().find(std::to_string(total)), std::string::npos)
      << "the total " << total << " in '" << SharedHeadline() << "'";
  EXPECT_NE(SharedPictureRows().at(SnapshotCamera::MapRows / 2).find('@'), std::string::npos) << "the posed player";
}

// The picture outlives the scene it was taken in; the next scene's run must not share it again.
TEST_F(ShareScene, ACaughtLevelRunThenAnEndlessRunEachShareTheirOwnPicture) {
  std::string error;
  // The level is chosen before the game scene loads, so that the scene starts with it.
  ASSERT_TRUE(app::GameHost::ChooseLevel("meadow_1", error)) << error;
  LoadSceneNow("game");
  RunFor(kSettle);
  session = GameSession::Instance();
  session->StartRun();
  RunFor(kSettle);
  CatchPlayer();
  // Waits for the level label, so this first share is taken after the summary is filled and leaves
  // level text that the later endless run must not show.
  ASSERT_TRUE(RunUntil([] { return !SnapshotCamera::Instance()->levelText->text.empty(); }, 15.0f))
      << "the results never reached the run summary";
  Press("Share");
  const std::string level = "LEVEL " + std::to_string(GameConstants::chosenLevel->Number());
  EXPECT_NE(SharedHeadline().find(level), std::string::npos) << SharedHeadline();
  EXPECT_EQ(SharedHeadline().find("DONE"), std::string::npos) << "a caught run did not finish the level";

  Press("Home");
  // The null check comes first because there may be no session during the change of scene. The
  // name check is needed too, since the game scene has a session of its own.
  ASSERT_TRUE(RunUntil([] { return GameSession::Instance() != nullptr && SceneManager::GetActiveScene().name == "menu"; }, 5.0f));
  RunFor(kSettle);
  session = GameSession::Instance();
  session->StartRun();
  RunFor(kSettle);
  session->AddScore(321);
  const int total = session->stats->total;
  CatchPlayer();
  // Pressed before the summary is reached, when a leftover from the level run would be most likely
  // to show.
  Press("Share");
  EXPECT_EQ(SharedHeadline().find("LEVEL"), std::string::npos) << "an endless run shows its total: '" << SharedHeadline() << "'";
  EXPECT_NE(SharedHeadline().find(std::to_string(total)), std::string::npos) << SharedHeadline();
}

}  // namespace
