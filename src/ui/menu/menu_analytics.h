#pragma once
// The analytics texts of the launch and the menu buttons. Categories shared with the run come from
// RunAnalytics; the sharing category is the share and leaderboard buttons' own.
#include <string>

namespace MenuAnalytics {
inline const std::string FirstLaunchAction = "FirstLaunch";
inline const std::string LevelListAction = "OpenLevelList";
inline const std::string LevelListSourceKey = "from";
inline const std::string LevelListSourceValue = "button";
inline const std::string SharingCategory = "Sharing";
inline const std::string ShareAction = "ShareScore";
inline const std::string LeaderboardAction = "OpenLeaderboard";
inline const std::string LeaderboardLabel = "Endless";
// The coin balance's key, also the prize draw's.
inline const std::string CoinBalanceKey = "coinBalance";
inline const std::string ScoreKey = "score";
// The category of every coin purchase, and the prize draw's action under it.
inline const std::string CoinsSpentCategory = "CoinsSpent";
inline const std::string PrizeDrawAction = "PrizeDraw";
}  // namespace MenuAnalytics
