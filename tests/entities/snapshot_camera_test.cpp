// The result snapshot: which widget each kind shows, the chosen level's label in place of the total, the
// posed player filmed beside it and put back where it stood, and the picture read back for sharing.
#include "entities/snapshot/snapshot_camera.h"

#include <gtest/gtest.h>

#include "../support/picture_reader.h"
#include "../support/snapshot_rig.h"
#include "engine/clr/exceptions.h"
#include "engine/render/jpeg_codec.h"
#include "player_scene.h"
#include "world/levels/level_descriptor.h"

using namespace engine;

namespace {

// Each test begins with a started scene: twelve rows of floor, the player on column 1, row 3, and
// a frame stepped before the snapshot rig is built. No run has started at that point; tests that
// need one call PlayLevel.
class SnapshotCameraTest : public PlayerScene {
 protected:
  Ref<SnapshotCamera> snapshot;

  void SetUp() override {
    PlayerScene::SetUp();
    Track(std::vector<std::string>(12, "........."));
    PlacePlayer(1, 3);
    Step();
    snapshot = snapshot_rig::Build();
  }

  // The track runs a chosen level of this number, and its run has started.
  void PlayLevel(int number) {
    // The number and the track's level are set before the run starts, so the run is a level run
    // from its first moment.
    Ref<LevelDescriptor> level = GameObject::Create("Level")->AddComponent<LevelDescriptor>();
    level->SetNumber(number);
    track->IsLevelMode = true;
    track->Level = level;
    session->StartRun();
  }

  // Reads the current picture back as text, one character per cell, so tests compare words instead
  // of pixels. In the rows returned, 5 holds the caption and 6 the total or level label.
  std::vector<std::string> PictureRows() {
    return picture_reader::ReadRows(snapshot->CaptureTexture().pixels(), SnapshotCamera::Columns,
                                    SnapshotCamera::MapRows + SnapshotCamera::WidgetRows);
  }
};

TEST_F(SnapshotCameraTest, EachKindShowsItsWidgetAndTheTotal) {
  struct Case {
    int kind;
    Ref<GameObject> SnapshotCamera::*widget;
  };
  // Kinds 1 and 3 share a widget, and kinds outside 0 to 3, here 7 and -1, fall back to the first
  // one.
  const Case cases[] = {{0, &SnapshotCamera::kindWidget0}, {1, &SnapshotCamera::kindWidget1},
                        {2, &SnapshotCamera::kindWidget2}, {3, &SnapshotCamera::kindWidget1},
                        {7, &SnapshotCamera::kindWidget0}, {-1, &SnapshotCamera::kindWidget0}};
  for (const Case& c : cases) {
    snapshot->TakeSnapshot(c.kind, 250 + c.kind);
    // One snapshot object serves all the cases, so every take must also hide what the last one
    // showed: kind 1 has to switch off the widget of kind 0.
    for (auto widget : {&SnapshotCamera::kindWidget0, &SnapshotCamera::kindWidget1, &SnapshotCamera::kindWidget2,
                        &SnapshotCamera::levelWidget})
      EXPECT_EQ((snapshot.Get()->*widget)->activeSelf(), widget == c.widget)
          << "kind " << c.kind << ", widget " << (snapshot.Get()->*widget)->name();
    // The total differs by kind, 249 for -1 up to 257 for 7, so text left from an earlier take
    // would fail here.
    EXPECT_EQ(snapshot->valueText->text, std::to_string(250 + c.kind)) << "kind " << c.kind;
    EXPECT_TRUE(snapshot->valueText->gameObject()->activeSelf());
    EXPECT_FALSE(snapshot->levelText->gameObject()->activeSelf());
  }
}

TEST_F(SnapshotCameraTest, AChosenLevelShowsItsNumberAndNeverTheTotal) {
  PlayLevel(4);
  // Without a level, kind 2 would show its own widget and 999; the level overrides both.
  snapshot->TakeSnapshot(2, 999);
  EXPECT_TRUE(snapshot->levelWidget->activeSelf());
  EXPECT_FALSE(snapshot->kindWidget2->activeSelf());
  EXPECT_TRUE(snapshot->levelText->gameObject()->activeSelf());
  EXPECT_EQ(snapshot->levelText->text, "LEVEL 4") << "a run still going claims no outcome";
  EXPECT_FALSE(snapshot->valueText->gameObject()->activeSelf()) << "the total is never shown for a level";
  const std::vector<std::string> rows = PictureRows();
  EXPECT_EQ(rows.at(5), "  CHOSEN LEVEL  ");
  // Text is centred in 16 columns and an odd space goes to the right: 7 characters leave 9 spaces,
  // 4 before and 5 after.
  EXPECT_EQ(rows.at(6), "    LEVEL 4     ");
}

// The label's words must hold for how the level's run ended: caught on the way, or at its goal.
TEST_F(SnapshotCameraTest, ACaughtLevelRunIsNotCalledDone) {
  PlayLevel(4);
  session->GameOver();
  ASSERT_TRUE(session->IsOver());
  snapshot->TakeSnapshot(0, 120);
  EXPECT_EQ(snapshot->levelText->text, "LEVEL 4 CAUGHT");
  EXPECT_EQ(PictureRows().at(6), " LEVEL 4 CAUGHT ");
}

TEST_F(SnapshotCameraTest, ALevelRunThatReachedItsGoalIsDone) {
  PlayLevel(12);
  session->LevelComplete();
  // This also holds after GameOver, so being over is not enough to choose between DONE and CAUGHT.
  ASSERT_TRUE(session->IsOver());
  snapshot->TakeSnapshot(0, 120);
  EXPECT_EQ(snapshot->levelText->text, "LEVEL 12 DONE");
  EXPECT_EQ(PictureRows().at(6), " LEVEL 12 DONE  ");
}

TEST_F(SnapshotCameraTest, ThePlayerIsFilmedAtTheAnchorAndPutBackWhereItStood) {
  // The marker starts visible and the model off its origin, so the checks below can pass only if
  // the snapshot changed both.
  player->stealthMarker = GameObject::Create("Marker");
  player->model->transform()->set_localPosition(Vector3(0, -3, 0));
  const Vector3 stood = player->transform()->position();
  snapshot->TakeSnapshot(0, 1234);

  EXPECT_TRUE(ExactlyEquals(player->transform()->position(), stood)) << "exactly where it stood";
  EXPECT_EQ(player->model->transform()->localPosition(), Vector3::zero());
  EXPECT_FALSE(player->stealthMarker->activeSelf());
  // Only the position is put back; the turn taken from the anchor remains.
  EXPECT_EQ(player->transform()->localRotation(), snapshot->poseAnchor->localRotation()) << "it keeps the pose's turn";

  const std::vector<std::string> rows = PictureRows();
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows.at(2), "        @       ") << "the player stands on the anchor's cell, in the middle";
  for (int row : {0, 1, 3, 4}) EXPECT_EQ(rows.at(row), std::string(16, ' ')) << "row " << row;
  EXPECT_EQ(rows.at(5), "   RUN TOTAL    ");
  EXPECT_EQ(rows.at(6), "      1234      ");
  // The picture keeps its last render: the player has gone back, and the picture still shows it posed.
  EXPECT_EQ(PictureRows().at(2), rows.at(2));
}

TEST_F(SnapshotCameraTest, TheTotalSurvivesTheJpegRoundTrip) {
  snapshot->TakeSnapshot(1, 90817);
  const Texture2D picture = snapshot->CaptureTexture();
  EXPECT_EQ(picture.width(), 288);
  EXPECT_EQ(picture.height(), 192);
  const PixelBuffer decoded = DecodeJpeg(picture.EncodeToJPG(75));
  // JPEG is lossy, so the decoded picture is judged by its readable characters: 288 by 192 pixels
  // over 16 by 8 cells gives each one 18 by 24.
  const std::vector<std::string> rows = picture_reader::ReadRows(decoded, 16, 8);
  EXPECT_EQ(rows.at(6), "     90817      ");
  EXPECT_EQ(rows.at(2).find('@'), 8u);
}

TEST_F(SnapshotCameraTest, AMissingReferenceOrPlayerStopsTheSnapshot) {
  snapshot->poseAnchor = Ref<Transform>();
  EXPECT_THROW(snapshot->TakeSnapshot(0, 1), NullReferenceException);
  // A fresh rig has its anchor again, so the next throw comes from the absent player.
  snapshot = snapshot_rig::Build();
  PlayerCharacter::SetCurrent(Ref<PlayerCharacter>());
  EXPECT_THROW(snapshot->TakeSnapshot(0, 1), NullReferenceException);
  snapshot->snapshotCamera->targetTexture = Ref<Object>();
  EXPECT_THROW(snapshot->CaptureTexture(), NullReferenceException);
}

}  // namespace
