/*
 * Checks the component that brings the game's services up when a scene starts. Its start creates
 * the event bus, then the objectives, then the mission manager, and after that can add test
 * missions and unlock listed items. The services outlive a scene while the bootstrap does not, so
 * repeated loads must neither build the objectives twice nor leave old listeners on the bus.
 * Developer keys raise events on that bus, where the fixture's own listeners record them.
 */
#include "progression/bootstrap/game_bootstrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/game_fixture.h"
#include "core/events/event_bus.h"
#include "core/progress/player_progress.h"
#include "progression/missions/mission_kinds.h"
#include "progression/missions/mission_manager.h"
#include "progression/objectives/objective_manager.h"

using namespace engine;

namespace {

class GameBootstrapTest : public GameFixture {
 protected:
  std::vector<int> scoreTotals;
  int encounters = 0;

  void SetUp() override {
    GameFixture::SetUp();
    // Each load of this scene runs the lambda again and so makes a new bootstrap, which lets a
    // test repeat the launch as often as it needs.
    RegisterScene("launch", [this] { MakeBootstrap(); });
  }

  Ref<GameBootstrap> MakeBootstrap(bool testMissions = false) {
    auto go = GameObject::Create("Bootstrap");
    // The object is inactive while the component is added and its option set, so the bootstrap
    // wakes with the option already in place.
    go->SetActive(false);
    Ref<GameBootstrap> made = go->AddComponent<GameBootstrap>();
    made->addTestMissions = testMissions;
    go->SetActive(true);
    return made;
  }
  // Tests call this after the bootstrap has started, so the two records hold only what the key
  // presses raise.
  void Hear() {
    auto bus = EventBus::Instance();
    bus->AddListener(GameEventId::ScoreAdded, GameEventCallback::Of(EventOwner(), [this](GameEvent& e) {
      scoreTotals.push_back(e.GetParam<int>(EventKeys::Total));
    }));
    bus->AddListener(GameEventId::EnemyEncounter, GameEventCallback::Of(EventOwner(), [this](GameEvent&) { ++encounters; }));
  }
  // Two steps pass for each press, yet three presses of V give exactly three totals in the
  // developer test, so a press still counts once.
  void Press(KeyCode key) {
    input().PressKey(key);
    Step();
    Step();
  }
};

TEST_F(GameBootstrapTest, StartBringsTheServicesUpInOrderAndAddsTheThreeTestMissions) {
  MakeBootstrap(true);
  Step();
  const auto& lines = log().Lines();
  // Gives the index of the first log line that holds the fragment, or -1 if there is none. Indexes
  // can be compared as times because lines are kept in the order they were written.
  auto at = [&](const std::string& fragment) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].text.find(fragment) != std::string::npos) return static_cast<int>(i);
    return -1;
  };
  // Without this check a missing first line would give -1 and pass the comparison below as the
  // earliest of all.
  ASSERT_GE(at("[EventBus] created"), 0);
  EXPECT_LT(at("[EventBus] created"), at("[Objectives] ready"));
  EXPECT_LT(at("[Objectives] ready"), at("[MissionManager] ready"));

  const auto& added = MissionManager::Instance()->activeMissions;
  ASSERT_EQ(added.Count(), 3);
  // A cast to the wrong kind gives null, so the assertion below checks the kinds and their order
  // before any target is read.
  auto first = std::dynamic_pointer_cast<CleanStreakMission>(added[0].Shared());
  auto second = std::dynamic_pointer_cast<CleanStreakMission>(added[1].Shared());
  auto third = std::dynamic_pointer_cast<SpecialMoveMission>(added[2].Shared());
  ASSERT_TRUE(first && second && third);
  EXPECT_EQ(first->target, 2);
  EXPECT_EQ(second->target, 10);
  EXPECT_EQ(third->target, 3);
}

TEST_F(GameBootstrapTest, TheUnusedTestMissionHearsNothing) {
  // The manager is created and stepped before the count is taken, so listeners of its own are
  // already included and the difference comes from the bootstrap alone.
  Ref<MissionManager> missions = MissionManager::Instance();
  Step();
  const size_t before = missions->missionListeners.size();
  MakeBootstrap(true);
  Step();
  EXPECT_EQ(missions->missionListeners.size(), before + 3)
      << "only the three added missions registered listeners, not the pickup mission built beside them";
}

TEST_F(GameBootstrapTest, LaterScenesDoNotBuildTheFixedObjectivesAgain) {
  LoadSceneNow("launch");
  Step();
  ASSERT_EQ(ObjectiveManager::Instance()->objectives.Count(), 12);
  // Taken after the first load, when the objectives have registered. Building them again would
  // raise this count even if the list of objectives still showed 12.
  const int encounterListeners = EventBus::Instance()->ListenerCount(GameEventId::EnemyEncounter);
  for (int load = 0; load < 2; ++load) {
    LoadSceneNow("launch");
    Step();
  }
  EXPECT_EQ(ObjectiveManager::Instance()->objectives.Count(), 12);
  EXPECT_EQ(EventBus::Instance()->ListenerCount(GameEventId::EnemyEncounter), encounterListeners)
      << "every objective would count each encounter twice";
  // The scene has been loaded three times by now, so listeners left behind by the first two would
  // make this 3.
  EXPECT_EQ(EventBus::Instance()->ListenerCount(GameEventId::DebugEcho), 1) << "each unloaded scene's echo listener went";
}

TEST_F(GameBootstrapTest, TheDeveloperKeysDoNothingWithoutTheDeveloperOption) {
  MakeBootstrap();
  Step();
  Hear();
  for (KeyCode key : {KeyCode::Keypad5, KeyCode::Keypad7, KeyCode::Keypad8, KeyCode::K, KeyCode::V, KeyCode::S}) Press(key);
  EXPECT_FALSE(log().Contains("echo"));
  EXPECT_FALSE(log().Contains("developer key"));
  EXPECT_TRUE(scoreTotals.empty());
  EXPECT_EQ(encounters, 0);
}

TEST_F(GameBootstrapTest, WithTheDeveloperOptionTheKeysRaiseTheirTestEvents) {
  // The option is static and shared by all bootstraps, so it is set before this one is made.
  GameBootstrap::developerKeys = true;
  Ref<GameBootstrap> bootstrap = MakeBootstrap();
  Step();
  Hear();
  Press(KeyCode::Keypad5);
  EXPECT_TRUE(log().Contains("[GameBootstrap] echo 5"));
  for (int i = 0; i < 3; ++i) Press(KeyCode::V);
  // The event carries the running total and not the amount added, so three presses worth 10 each
  // read 10, 20, 30.
  EXPECT_EQ(scoreTotals, (std::vector<int>{10, 20, 30}));
  Press(KeyCode::K);
  EXPECT_EQ(encounters, 1);
  EXPECT_EQ(bootstrap->encounterEvent.EnemyKind(), 2);

  // The echo listener ends with its bootstrap.
  Object::DestroyImmediate(bootstrap->gameObject());
  // The key press above has already logged "echo 5", so the log must be empty before the same
  // event is raised by hand. With the bootstrap gone, a key press could no longer raise it.
  log().Clear();
  auto table = MakePlain<ParamTable>();
  table->Set(EventKeys::Value, 5);
  EventBus::Instance()->Raise(GameEventId::DebugEcho, table);
  EXPECT_FALSE(log().Contains("echo 5"));
}

TEST_F(GameBootstrapTest, TheListedItemsAreUnlockedByTheirIds) {
  // One of the two listed items is unlocked beforehand, to show that listing it again does no
  // harm.
  PlayerProgress::Instance()->UnlockItem("old_hat", false);
  auto go = GameObject::Create("Bootstrap");
  go->SetActive(false);
  Ref<GameBootstrap> bootstrap = go->AddComponent<GameBootstrap>();
  // Ids are the names in lower case with the space or hyphen turned into an underscore, so
  // "Red-Scarf" becomes "red_scarf".
  for (const char* name : {"Old Hat", "Red-Scarf"}) {
    Ref<WearableItem> item = GameObject::Create(name)->AddComponent<WearableItem>();
    item->itemName = name;
    bootstrap->unlockItems.push_back(item);
  }
  go->SetActive(true);
  Step();
  EXPECT_TRUE(PlayerProgress::Instance()->IsItemUnlocked("old_hat"));
  EXPECT_TRUE(PlayerProgress::Instance()->IsItemUnlocked("red_scarf"));
}

}  // namespace
