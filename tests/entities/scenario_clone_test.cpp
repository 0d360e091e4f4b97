// The clone in play, started by its power-up: the keys steer the clone and the camera follows it, a guard
// it walks into goes down and a guard that sees it ends it, and then the camera snaps back and the keys
// steer the real player again from where it waited, with the run going on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "entities/player/player_clone.h"
#include "entities/powerups/clone_power_up.h"
#include "scenario_scene.h"
#include "world/camera/camera_follow.h"

using namespace engine;

namespace {

class ScenarioCloneTest : public ScenarioScene {};

TEST_F(ScenarioCloneTest, TheCloneTakesThePlayersPlaceUntilAGuardSeesItThenThePlayerIsBack) {
  // The lane x = 0: a guard on row 4 watching up the lane, and one on (2, 6) watching (1, 6) and (0, 6).
  auto struck = GuardAt(0, 4, Facing::Forward, {}, "Struck");
  auto watcher = GuardAt(2, 6, Facing::Left, {}, "Watcher");
  Lay(std::vector<std::string>(10, "........."));
  auto camera = GameObject::Create("Camera")->AddComponent<CameraFollow>();
  camera->transform()->set_position(Vector3(0, 110, -40));
  camera->followZ = true;
  PlacePlayer(0, 1);
  Step();
  session->StartRun();
  const float offsetZ = camera->offset.z;
  Record({GameEventId::RunHalted, GameEventId::EnemyEncounter, GameEventId::PlayerCaught});

  // The power-up starts its clone on the cell ahead, (0, 2), and hands the camera over to it.
  navigator->fallbackClips.Add(Clip("Audio/whoosh"));  // the popup's sound when the clip is missing
  effects->popupText = GameObject::Create("PopupText")->AddComponent<Text>();
  effects->popupObject = GameObject::Create("Popup");
  auto power = GameObject::Create("ClonePowerUp")->AddComponent<ClonePowerUp>();
  power->amount = 30;
  power->Activate();
  Ref<PlayerClone> clone = PlayerCharacter::Current().As<PlayerClone>();
  ASSERT_NE(clone, nullptr);
  Step();
  EXPECT_TRUE(camera->followTarget == clone);
  EXPECT_TRUE(PlayerCharacter::Current() == clone);
  EXPECT_TRUE(ExactlyEquals(PlayerCharacter::CurrentCell(), Vector3(0, 0, 2)));

  // Up the lane: (0, 3), the struck guard's cell, its former watched cell (0, 5), then (0, 6).
  for (int i = 0; i < 3; ++i) {
    Press(KeyCode::UpArrow);
    RunFor(0.7f);
  }
  EXPECT_GT(camera->transform()->position().z, 2 * 9 - offsetZ) << "the camera follows the clone's steps";
  Press(KeyCode::UpArrow);
  ASSERT_TRUE(RunUntil([&] { return PlayerCharacter::Current() == player; }, 1.0f)) << "the clone was never seen";
  EXPECT_EQ(struck->guardState, EnemyCharacter::StateDefeated) << "the clone strikes as the player does";
  EXPECT_EQ(events, (std::vector<int>{22})) << "one encounter; the clone's catch is no game over";
  EXPECT_TRUE(clone == nullptr) << "seen by the watcher, the clone is gone";
  EXPECT_TRUE(PlayerCharacter::Current() == player);
  EXPECT_TRUE(player->enabled());
  EXPECT_TRUE(ExactlyEquals(PlayerCell(), Vector3(0, 0, 1))) << "the player is where it waited";
  EXPECT_TRUE(ExactlyEquals(PlayerCharacter::CurrentCell(), Vector3(0, 0, 1))) << "at once";
  EXPECT_TRUE(camera->followTarget == player);
  EXPECT_EQ(camera->transform()->position().z, 9 - offsetZ) << "the camera snaps back to the player";
  EXPECT_FALSE(session->isOver);
  EXPECT_NE(watcher->guardState, EnemyCharacter::StateDefeated);

  Press(KeyCode::RightArrow);  // queued behind the player's step in place as it takes over
  RunFor(0.1f);
  ASSERT_TRUE(PlayerSettle());
  EXPECT_TRUE(ExactlyEquals(PlayerCell(), Vector3(1, 0, 1))) << "the keys steer the real player again";
  EXPECT_TRUE(ExactlyEquals(PlayerCharacter::CurrentCell(), Vector3(1, 0, 1)));
}

}  // namespace
