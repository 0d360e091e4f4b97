#include "ui/menu/level_list_button.h"

#include "core/session/run_analytics.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_tracker.h"
#include "ui/menu/menu_analytics.h"
#include "ui/menu/menu_targets.h"
#include "world/levels/level_set_asset.h"
#include "world/track/track_manager.h"

void LevelListButton::OnClick() {
  if (engine::Ref<AnalyticsTracker> tracker = AnalyticsTracker::Instance(); tracker != nullptr)
    tracker->LogEvent(RunAnalytics::LevelCategory, MenuAnalytics::LevelListAction, "", 1);
  AnalyticsValues values;
  values.Set(MenuAnalytics::LevelListSourceKey, MenuAnalytics::LevelListSourceValue);
  Analytics::CustomEvent(MenuAnalytics::LevelListAction, values);
  // The level list of the track's set, then screen 4.
  MenuTargets::Missing("LevelListView", "LevelListButton");
}

void LevelListButton::NameLevels() { TrackManager::Instance()->LevelSet->AssignLevelIds(); }
