// A guard's watched cells in play: walking into one ends the run (at the continue offer when the run may
// have one, else at the results screen), and a player hidden in a hide spot the guard turns to watch is
// not seen and gets past it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/time.h"
#include "entities/detection/detection_cell.h"
#include "entities/detection/detection_zone.h"
#include "scenario_scene.h"
#include "services/ads/rewarded_ads_manager.h"

using namespace engine;

namespace {

class ScenarioDetectionTest : public ScenarioScene {
 protected:
  // The lane x = 0 from row 0; `row4` is the lane's row 4, the nearer of the cells the guard on (0, 6)
  // watches when it faces back.
  void Lane(const std::string& row4) {
    std::vector<std::string> rows(10, ".........");
    rows[4] = row4;
    Lay(rows);
  }
  // Whether the guard shows a watched cell on (x, z).
  static bool Watched(const Ref<EnemyCharacter>& guard, int x, int z) {
    for (const Ref<DetectionCell>& near : guard->detectionZone->cells) {
      if (near->active && near->cellX == x && near->cellZ == z) return true;
      for (const Ref<DetectionCell>& far : near->children)
        if (far->active && far->cellX == x && far->cellZ == z) return true;
    }
    return false;
  }
};

struct CatchCase {
  const char* name;
  int score;
  bool adReady;
  ScreenId screen;
};

class ScenarioCatchTest : public ScenarioDetectionTest, public ::testing::WithParamInterface<CatchCase> {};

TEST_P(ScenarioCatchTest, WalkingIntoAWatchedCellEndsTheRun) {
  const CatchCase& c = GetParam();
  GameObject::Create("Ads")->AddComponent<RewardedAdsManager>()->alwaysAllowB = c.adReady;
  auto guard = GuardAt(0, 6, Facing::Back);
  Lane(".........");
  PlacePlayer(0, 1);
  Step();
  session->StartRun();
  session->AddScore(c.score);
  RunFor(0.5f);
  ASSERT_TRUE(Watched(guard, 0, 5) && Watched(guard, 0, 4));
  Record({GameEventId::RunHalted, GameEventId::PlayerCaught});

  keys().Down(KeyCode::UpArrow);
  ASSERT_TRUE(RunUntil([&] { return session->isOver; }, 5.0f)) << "never caught";
  RunFor(2.0f);
  keys().Up(KeyCode::UpArrow);

  // The move's end tests the player twice: the cell's own test, and the guard's refresh on the same move.
  EXPECT_EQ(events, (std::vector<int>{4, 23})) << "the run halts once, then the catch is told once";
  EXPECT_TRUE(ExactlyEquals(PlayerCell(), Vector3(0, 0, 4))) << "caught on the first watched cell, and it stays";
  EXPECT_EQ(navigator->current, static_cast<int>(c.screen));
  EXPECT_NE(guard->guardState, EnemyCharacter::StateDefeated);
}

INSTANTIATE_TEST_SUITE_P(Ends, ScenarioCatchTest,
                         ::testing::Values(CatchCase{"Results", 0, false, ScreenId::RunResults},
                                           CatchCase{"ContinueOffer", 300, true, ScreenId::Continue}),
                         [](const ::testing::TestParamInfo<CatchCase>& info) { return info.param.name; });

struct HideCase {
  const char* name;
  const char* row4;
  bool caught;
};

class ScenarioHideTest : public ScenarioDetectionTest, public ::testing::WithParamInterface<HideCase> {};

// The guard looks left, turns back to watch the lane for a while, and looks left again. The player
// steps into the lane's row 4 while it looks left and waits there until it looks left again.
TEST_P(ScenarioHideTest, AHiddenPlayerIsNotSeenWhenTheGuardTurnsToItAndGetsPast) {
  const HideCase& c = GetParam();
  auto guard = GuardAt(0, 6, Facing::Left, {Waypoint("Post", 0, 6, {Facing::Left, Facing::Back}, 2.0f)});
  Lane(c.row4);
  PlacePlayer(0, 3);
  Step();
  session->StartRun();
  Record({GameEventId::StealthEntered, GameEventId::PlayerCaught});

  RunFor(0.5f);
  ASSERT_FALSE(Watched(guard, 0, 4));
  Press(KeyCode::UpArrow);
  ASSERT_TRUE(RunUntil([&] { return guard->FacingCode() == Facing::Back; }, 6.0f));
  RunFor(1.0f);
  EXPECT_TRUE(ExactlyEquals(PlayerCell(), Vector3(0, 0, 4)));
  EXPECT_TRUE(Watched(guard, 0, 4)) << "the guard watches the player's cell";
  EXPECT_EQ(session->isOver, c.caught);
  if (c.caught) {
    EXPECT_EQ(events, (std::vector<int>{23})) << "seen as the turn shows the cell";
    return;
  }

  ASSERT_TRUE(RunUntil([&] { return guard->FacingCode() == Facing::Left; }, 6.0f));
  RunFor(0.5f);
  for (KeyCode key : {KeyCode::UpArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::UpArrow}) {
    Press(key);
    RunFor(0.7f);
  }
  EXPECT_EQ(events, (std::vector<int>{9})) << "hidden once, never caught";
  EXPECT_TRUE(ExactlyEquals(PlayerCell(), Vector3(1, 0, 7))) << "past the guard";
  EXPECT_FALSE(session->isOver);
}

INSTANTIATE_TEST_SUITE_P(Spots, ScenarioHideTest,
                         ::testing::Values(HideCase{"HideSpot", "....2....", false},
                                           HideCase{"OpenFloor", ".........", true}),
                         [](const ::testing::TestParamInfo<HideCase>& info) { return info.param.name; });

}  // namespace
