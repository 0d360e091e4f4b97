#pragma once
// The analytics texts a run reports under, shared by the session, the continue countdown, the power-up
// use and the leaderboard button.
#include <string>

namespace RunAnalytics {
inline const std::string RunCategory = "Run";
inline const std::string LevelCategory = "Level";
inline const std::string FirstRunCategory = "FirstRun";
inline const std::string LevelStartAction = "LevelStart";
inline const std::string LevelCompleteAction = "LevelComplete";
inline const std::string ContinueOfferAction = "ContinueOffered";
inline const std::string GameOverAction = "GameOver";
inline const std::string ContinueAction = "Continue";
inline const std::string FirstRunGameOverEvent = "FirstRunGameOver";
inline const std::string PowerUpAction = "PowerUpUsed";

inline const std::string CoinCountKey = "coins";
inline const std::string TotalKey = "total";
// Also the analytics category of the costume screens.
inline const std::string CostumeKey = "costume";
inline const std::string ChunkKey = "chunk";
inline const std::string LevelIdKey = "levelId";
inline const std::string CompletedKey = "completed";
inline const std::string NoFailKey = "noFail";
inline const std::string DurationKey = "duration";
inline const std::string LevelNumberKey = "levelNumber";
inline const std::string HasContinuedKey = "hasContinued";
inline const std::string FinalKey = "final";
inline const std::string PowerUpKey = "powerUp";
}  // namespace RunAnalytics
