/*
 * Gives the stored preferences their key texts in one place, so that readers and writers use the
 * same spelling. The constants are inline, so each is one object however many sources include the
 * header.
 */
#pragma once
// The keys of every preference the game stores, and the default each reader passes.
#include <string>

namespace PreferenceKey {
// The text is what identifies a stored value: changing it leaves values saved under the old text
// unread.
inline const std::string FirstRunDone = "firstRunDone";
// Four one-time lesson flags, index 0 to 3.
std::string LessonFlag(int index);
inline const std::string LegacyCoins = "coins";
inline const std::string LegacyCoinsMigrated = "coinsMigrated";
inline const std::string BestScore = "bestScore";
inline const std::string GamesPlayed = "gamesPlayed";
inline const std::string HasFinishedGame = "hasFinishedGame";
// The text differs from the constant's name, so search for both when tracing this preference.
inline const std::string BestTotal = "bestTotalUnreported";
inline const std::string SelectedCostume = "selectedCostume";
inline const std::string HasSaveFile = "hasSaveFile";
inline const std::string SoundEnabled = "soundEnabled";
inline const std::string MusicEnabled = "musicEnabled";
inline const std::string OptionA = "optionA";
inline const std::string OptionB = "optionB";
inline const std::string ExtraOption = "extraOption";
inline const std::string RatingDismissed = "ratingDismissed";
inline const std::string LaunchCount = "launchCount";
inline const std::string PlayTime = "playTime";
inline const std::string FirstLaunchDate = "firstLaunchDate";

// A value rather than a key.
inline const std::string DefaultCostume = "brindle";
}  // namespace PreferenceKey
