/*
 * Loads the launch scene with a scene loader in it and checks where the loader leads and what it
 * reports. The fixture's extra hook puts the loader, and where needed an analytics tracker, into a
 * scene that is loaded while the hook is set. The stored first-run key decides the outcome: the
 * next scene, the tutorial flag and whether a first launch is reported.
 */
#include "ui/menu/scene_loader.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/constants/game_constants.h"
#include "core/constants/preference_key.h"
#include "core/session/run_analytics.h"
#include "engine/persist/player_prefs.h"
#include "menu_scene.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_tracker.h"
#include "ui/menu/menu_analytics.h"

using namespace engine;

namespace {

class SceneLoaderTest : public MenuSceneFixture {};

// Only a stored 1 means the first run was finished: absent (read as -1), 0 and 2 all launch into it.
TEST_F(SceneLoaderTest, OnlyAFinishedFirstRunGoesToTheMenu) {
  struct Case {
    std::optional<int> stored;
    const std::string& scene;
    bool tutorial;
  };
  const Case cases[] = {{std::nullopt, SceneNames::Game, true},
                        {1, SceneNames::Menu, false},
                        {0, SceneNames::Game, true},
                        {2, SceneNames::Game, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(c.stored.value()) : std::string("absent"));
    PlayerPrefs::DeleteAll();
    if (c.stored) PlayerPrefs::SetInt(PreferenceKey::FirstRunDone, c.stored.value());
    // Set to the opposite of what is expected, so a loader that leaves the flag alone fails.
    GameConstants::inTutorial = !c.tutorial;
    extra = [] { GameObject::Create("Loader")->AddComponent<SceneLoader>(); };
    LoadSceneNow(SceneNames::Launch);
    // Cleared before the next frame brings in the following scene, or that scene would get a
    // loader too.
    extra = nullptr;
    EXPECT_EQ(Scene(), SceneNames::Launch) << "the load takes effect on the next frame";
    Step();
    EXPECT_EQ(Scene(), c.scene);
    EXPECT_EQ(GameConstants::inTutorial, c.tutorial);
  }
}

// The launch scene's own reports, without the navigator's screen views and screen changes.
std::vector<AnalyticsHit> LaunchHits() {
  std::vector<AnalyticsHit> out;
  for (const AnalyticsHit& hit : AnalyticsTracker::Instance()->hits)
    if (hit.kind == "event") out.push_back(hit);
  return out;
}
std::vector<CustomEventRecord> LaunchEvents() {
  std::vector<CustomEventRecord> out;
  for (const CustomEventRecord& event : Analytics::Sent())
    if (event.name == MenuAnalytics::FirstLaunchAction) out.push_back(event);
  return out;
}

TEST_F(SceneLoaderTest, AFirstLaunchIsReportedToBothAnalytics) {
  extra = [] {
    GameObject::Create("Tracker")->AddComponent<AnalyticsTracker>();
    GameObject::Create("Loader")->AddComponent<SceneLoader>();
  };
  LoadSceneNow(SceneNames::Launch);
  // Read without running a frame: the reports are made while the launch scene loads.
  auto hits = LaunchHits();
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].category, RunAnalytics::FirstRunCategory);
  EXPECT_EQ(hits[0].action, MenuAnalytics::FirstLaunchAction);
  EXPECT_EQ(hits[0].label, "");
  EXPECT_EQ(hits[0].value, 1);
  auto sent = LaunchEvents();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].values.Count(), 0);

  // A later launch reports nothing.
  PlayerPrefs::SetInt(PreferenceKey::FirstRunDone, 1);
  // The hook is still set, so this launch gets a tracker of its own, whose hits start empty.
  // Analytics::Sent is kept across scenes, so its count stays at the one first launch.
  LoadSceneNow(SceneNames::Launch);
  EXPECT_TRUE(LaunchHits().empty());
  EXPECT_EQ(LaunchEvents().size(), 1u);
}

}  // namespace
