#pragma once
// The engine's social platform: the local player's sign-in, score reports and loads, and the platform's
// own leaderboard screen. On this machine the local player is the account's user name and the scores
// live in the local leaderboard of the data folder. Every answer reaches its callback through the
// main-thread queue in a later frame, never inside the asking call. The state belongs to the running engine.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/social/local_leaderboard.h"

namespace engine {

// What the platform's leaderboard screen shows while it is open: the best ten and the player's own best,
// which is marked among them (`ownRank`) or, when below them, shown apart.
struct LeaderboardView {
  std::string board;
  std::string player;
  std::vector<LeaderboardScore> best;
  std::optional<LeaderboardScore> ownBest;
  // The rank of the own best when it is among `best`; 0 otherwise.
  int ownRank = 0;
};

class LocalUser {
 public:
  // Signs in as the account's user name ($USER, else $LOGNAME, sanitized; "player" when none is left)
  // and opens the leaderboard; `done` gets false when the leaderboard cannot be had.
  void Authenticate(std::function<void(bool)> done);
  bool authenticated() const { return authenticated_; }
  const std::string& userName() const { return userName_; }

 private:
  friend class Social;
  bool authenticated_ = false;
  std::string userName_;
};

class Social {
 public:
  static constexpr int kShownScores = 10;

  static LocalUser& localUser();
  // `done` gets false when nobody is signed in or the score could not be stored.
  static void ReportScore(std::int64_t score, const std::string& board, std::function<void(bool)> done);
  // Achievements: there are none on this platform, so the set is always empty.
  static void LoadAchievements(std::function<void(std::vector<std::string>)> done);
  // The board's best scores, best first; empty when nobody is signed in or the read fails.
  static void LoadScores(const std::string& board, std::function<void(std::vector<LeaderboardScore>)> done);
  // Opens the board's screen for the front end; nothing while nobody is signed in.
  static void ShowLeaderboardUI(const std::string& board);
  static void CloseLeaderboardUI();
  static const std::optional<LeaderboardView>& ShownLeaderboard();

  // Letters, digits, '.', '_' and '-' of the first 32 bytes; the rest dropped.
  static std::string SanitizedUserName(std::string_view raw);
};

}  // namespace engine
