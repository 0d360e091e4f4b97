/*
 * Shows the leaderboard to a signed-in player, then reports the click twice: to the tracker with
 * the score, and as a custom event with the run's coin count, total and costume. These values come
 * from the current run session, so the button needs one to exist.
 */
#include "ui/menu/leaderboard_button.h"

#include "core/constants/game_constants.h"
#include "core/session/run_analytics.h"
#include "core/session/run_session.h"
#include "engine/services/social/social.h"
#include "entities/player/worn_costume.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_tracker.h"
#include "services/social/social_platform_manager.h"
#include "ui/menu/menu_analytics.h"

void LeaderboardButton::OnClick() {
  if (SocialPlatformManager::IsAuthenticated()) engine::Social::ShowLeaderboardUI(GameConstants::leaderboardId);
  engine::Ref<RunSession> session = RunSession::Instance();
  // The tracker is optional; without it the custom event below still goes out.
  if (engine::Ref<AnalyticsTracker> tracker = AnalyticsTracker::Instance(); tracker != nullptr)
    tracker->LogEvent(MenuAnalytics::SharingCategory, MenuAnalytics::LeaderboardAction,
                      MenuAnalytics::LeaderboardLabel, session->Score());
  AnalyticsValues values;
  values.Set(RunAnalytics::CoinCountKey, session->Stats()->coinCount);
  values.Set(RunAnalytics::TotalKey, session->Stats()->total);
  values.Set(RunAnalytics::CostumeKey, WornCostumeId());
  Analytics::CustomEvent(MenuAnalytics::LeaderboardAction, values);
}
