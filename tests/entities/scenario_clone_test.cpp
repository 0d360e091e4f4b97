// The clone in play, started directly (the power-up that starts it comes later): the keys steer the
// clone, a guard it walks into goes down and a guard that sees it ends it, and then the keys steer the
// real player again from where it waited, with the run going on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entities/player/player_clone.h"
#include "entities/powerups/clone_power_up.h"
#include "scenario_scene.h"

using namespace engine;

namespace {

class ScenarioCloneTest : public ScenarioScene {};

TEST_F(ScenarioCloneTest, TheCloneTakesThePlayersPlaceUntilAGuardSeesItThenThePlayerIsBack) {
  // The lane x = 0: a guard on row 4 watching up the lane, and one on (2, 6) watching (1, 6) and (0, 6).
  auto struck = GuardAt(0, 4, Facing::Forward, {}, "Struck");
  auto watcher = GuardAt(2, 6, Facing::Left, {}, "Watcher");
  Lay(std::vector<std::string>(10, "........."));
  PlacePlayer(0, 1);
  Step();
  session->StartRun();
  Record({GameEventId::RunHalted, GameEventId::EnemyEncounter, GameEventId::PlayerCaught});

  Ref<PlayerClone> clone = ClonePowerUp::StartClone(Vector3(0, 0, 2));
  ASSERT_NE(clone, nullptr);
  Step();
  EXPECT_TRUE(PlayerCharacter::Current() == clone);
  EXPECT_TRUE(ExactlyEquals(PlayerCharacter::CurrentCell(), Vector3(0, 0, 2)));

  // Up the lane: (0, 3), the struck guard's cell, its former watched cell (0, 5), then (0, 6).
  for (int i = 0; i < 3; ++i) {
    Press(KeyCode::UpArrow);
    RunFor(0.7f);
  }
  Press(KeyCode::UpArrow);
  ASSERT_TRUE(RunUntil([&] { return PlayerCharacter::Current() == player; }, 1.0f)) << "the clone was never seen";
  EXPECT_EQ(struck->guardState, EnemyCharacter::StateDefeated) << "the clone strikes as the player does";
  EXPECT_EQ(events, (std::vector<int>{22})) << "one encounter; the clone's catch is no game over";
  EXPECT_TRUE(clone == nullptr) << "seen by the watcher, the clone is gone";
  EXPECT_TRUE(PlayerCharacter::Current() == player);
  EXPECT_TRUE(player->enabled());
  EXPECT_TRUE(ExactlyEquals(PlayerCell(), Vector3(0, 0, 1))) << "the player is where it waited";
  EXPECT_TRUE(ExactlyEquals(PlayerCharacter::CurrentCell(), Vector3(0, 0, 1))) << "at once";
  EXPECT_FALSE(session->isOver);
  EXPECT_NE(watcher->guardState, EnemyCharacter::StateDefeated);

  Press(KeyCode::RightArrow);  // queued behind the player's step in place as it takes over
  RunFor(0.1f);
  ASSERT_TRUE(PlayerSettle());
  EXPECT_TRUE(ExactlyEquals(PlayerCell(), Vector3(1, 0, 1))) << "the keys steer the real player again";
  EXPECT_TRUE(ExactlyEquals(PlayerCharacter::CurrentCell(), Vector3(1, 0, 1)));
}

}  // namespace
