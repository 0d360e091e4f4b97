// The road of one swipe through the rooms this far: a held swipe steps the player cell by cell through a
// running level until it walks into the goal, which completes the level through the session.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character_scene.h"
#include "core/progress/player_progress.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "entities/pickups/goal_pickup.h"
#include "entities/player/player_character.h"
#include "run/session/game_session.h"
#include "ui/results/level_complete_panel.h"
#include "world/levels/level_descriptor.h"
#include "world/tags.h"

using namespace engine;

namespace {

// The player as far as this road needs it: it walks the floor and reads the touch.
class SwipingPlayer : public PlayerCharacter {
  ENGINE_OBJECT(SwipingPlayer, PlayerCharacter)
 public:
  void Update() override { ReadSwipeInput(); }
  bool IsWalkable(int cellCode) override { return cellCode >= 0; }
};

class RoadOfOneSwipeTest : public CharacterScene {};

TEST_F(RoadOfOneSwipeTest, AHeldSwipeWalksThePlayerIntoTheGoal) {
  Track(std::vector<std::string>(6, "........."));
  auto level = GameObject::Create("Level")->AddComponent<LevelDescriptor>();
  level->SetId("road_1");
  auto session = GameObject::Create("Session")->AddComponent<GameSession>();
  auto panel = GameObject::Create("LevelPanel")->AddComponent<LevelCompletePanel>();

  auto goalObject = GameObject::Create("Goal");
  goalObject->transform()->set_position({0, 0, 27});
  auto trigger = goalObject->AddComponent<BoxCollider>();
  trigger->isTrigger = true;
  trigger->size = {9, 9, 9};
  goalObject->AddComponent<GoalPickup>();

  auto body = GameObject::Create("Player");
  body->set_tag(Tags::Player);
  body->AddComponent<Rigidbody>();
  body->AddComponent<BoxCollider>()->size = {8, 9, 8};
  auto player = body->AddComponent<SwipingPlayer>();
  player->model = GameObject::Create("Model");
  Step();
  // The track runs the chosen level (set after its start, which would build the level itself).
  track->IsLevelMode = true;
  track->Level = level;
  session->StartRun();

  std::vector<int> events;
  for (GameEventId id : {GameEventId::RunHalted, GameEventId::GoalReached})
    EventBus::Instance()->AddListener(id, GameEventCallback::Of(EventOwner(), [&](GameEvent& e) { events.push_back(e.code()); }));

  RunFor(2.0f);
  input().PointerDown({100, 100});
  input().PointerMove({103, 110}, 1);
  ASSERT_TRUE(RunUntil([&] { return !events.empty(); }, 5.0f)) << "the goal was never reached";
  EXPECT_EQ(events, (std::vector<int>{4, 20}));
  EXPECT_FALSE(player->enabled()) << "the session disables the player";
  RunFor(2.0f);
  EXPECT_EQ(player->UpdateCell().z, 3.0f) << "it steps no further, though the finger stays down";
  EXPECT_EQ(navigator->current, static_cast<int>(ScreenId::LevelComplete));
  EXPECT_NE(panel->level, nullptr) << "the level-complete panel never showed";
  const Ptr<LevelResult> stored = PlayerProgress::Instance()->GetLevelResult("road_1");
  EXPECT_TRUE(stored->completed);
  EXPECT_TRUE(stored->noFail);
  EXPECT_GT(stored->bestTime, 1.0f) << "three steps from the start gate's run start";
}

}  // namespace
