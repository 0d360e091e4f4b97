#include "entities/triggers/reward_trigger.h"

#include "core/constants/game_constants.h"
#include "core/constants/preference_key.h"
#include "core/constants/scene_names.h"
#include "core/progress/player_progress.h"
#include "core/session/run_analytics.h"
#include "engine/clr/log.h"
#include "engine/persist/player_prefs.h"
#include "engine/scene/scene_manager.h"
#include "entities/effects/screen_hooks.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_tracker.h"
#include "world/tags.h"

void RewardTrigger::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (other == nullptr || !other->CompareTag(Tags::Player)) return;
  GameConstants::inTutorial = false;
  // The trigger stays armed, but the reward is paid once per device.
  if (engine::PlayerPrefs::GetInt(PreferenceKey::FirstRunDone, -1) != 1) PlayerProgress::Instance()->AddCoins(Reward);
  if (engine::Ref<AnalyticsTracker> tracker = AnalyticsTracker::Instance(); tracker != nullptr) {
    tracker->LogEvent(RunAnalytics::FirstRunCategory, CompleteAction, "", 1);
    Analytics::CustomEvent(CompleteAction, AnalyticsValues());
  }
  engine::PlayerPrefs::SetInt(PreferenceKey::FirstRunDone, 1);
  // Written at once: the next start must go to the menu even when this one does not end cleanly.
  engine::PlayerPrefs::Save();
  engine::Debug::Log("RewardTrigger: the first run is done");
  Invoke(&RewardTrigger::LeaveFirstRun, LeaveDelay);
}

void RewardTrigger::LeaveFirstRun() {
  auto loadMenu = [] { engine::SceneManager::LoadScene(SceneNames::Menu); };
  if (!ScreenHooks::ShowLoadingThen(loadMenu)) loadMenu();
}
