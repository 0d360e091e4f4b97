/*
 * Picks the first scene from the saved FirstRunDone value and sets inTutorial to match before
 * loading it, because the navigator's start reads that flag to choose its first screen. The
 * first-launch path also reports the launch.
 */
#include "ui/menu/scene_loader.h"

#include "core/constants/game_constants.h"
#include "core/constants/preference_key.h"
#include "core/constants/scene_names.h"
#include "core/session/run_analytics.h"
#include "engine/persist/player_prefs.h"
#include "engine/scene/scene_manager.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_tracker.h"
#include "ui/menu/menu_analytics.h"

void SceneLoader::Start() {
  // Only exactly 1 means the first run was finished; an absent key reads -1, and 0 or 2 count as absent.
  if (engine::PlayerPrefs::GetInt(PreferenceKey::FirstRunDone, -1) == 1) {
    GameConstants::inTutorial = false;
    engine::SceneManager::LoadScene(SceneNames::Menu);
    return;
  }
  // FirstRunDone is not written here, so this path is taken on each launch until the key holds 1.
  GameConstants::inTutorial = true;
  if (engine::Ref<AnalyticsTracker> tracker = AnalyticsTracker::Instance(); tracker != nullptr)
    tracker->LogEvent(RunAnalytics::FirstRunCategory, MenuAnalytics::FirstLaunchAction, "", 1);
  Analytics::CustomEvent(MenuAnalytics::FirstLaunchAction, AnalyticsValues());
  engine::SceneManager::LoadScene(SceneNames::Game);
}
