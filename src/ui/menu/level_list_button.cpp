/*
 * Reports the click to the tracker, if there is one, and as a custom event, then opens the level
 * list on the set the track runs.
 */
#include "ui/menu/level_list_button.h"

#include "core/session/run_analytics.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_tracker.h"
#include "ui/menu/menu_analytics.h"
#include "ui/lists/level_list_view.h"
#include "world/levels/level_set_asset.h"
#include "world/track/track_manager.h"

void LevelListButton::OnClick() {
  if (engine::Ref<AnalyticsTracker> tracker = AnalyticsTracker::Instance(); tracker != nullptr)
    tracker->LogEvent(RunAnalytics::LevelCategory, MenuAnalytics::LevelListAction, "", 1);
  AnalyticsValues values;
  values.Set(MenuAnalytics::LevelListSourceKey, MenuAnalytics::LevelListSourceValue);
  Analytics::CustomEvent(MenuAnalytics::LevelListAction, values);
  LevelListView::OpenTrackSet();
}

// Needs the track to have a set, unlike the click, where LevelListView logs an absent set and
// lists nothing.
void LevelListButton::NameLevels() { TrackManager::Instance()->LevelSet->AssignLevelIds(); }
