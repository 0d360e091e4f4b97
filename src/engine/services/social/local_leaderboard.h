#pragma once
// The social platform's leaderboards on this machine: one SQLite table of scores with their board,
// player and time in the data folder. A file that cannot be opened as the table (damaged, another
// program's, a link) is kept aside and a new one is made, so such a file never stops a report and is never
// lost. A file another connection holds is only busy: it is kept, and opened again when next used.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/persist/sqlite_database.h"

namespace engine {

struct LeaderboardScore {
  int rank = 0;  // 1 for the best
  std::string player;
  std::int64_t value = 0;
  std::string date;  // UTC, "yyyy-MM-dd HH:mm:ssZ"
  bool operator==(const LeaderboardScore&) const = default;
};

class LocalLeaderboard {
 public:
  static constexpr const char* kFileName = "leaderboard.db";

  // Opens or makes the file; a damaged one is kept aside first. IOException when even a new file fails;
  // a busy file is left to the first use.
  explicit LocalLeaderboard(const std::string& path);

  // One score, in its own transaction; IOException when it is not stored (SqliteBusyException while
  // another connection holds the file).
  void Report(const std::string& board, const std::string& player, std::int64_t value);
  // The best `limit` scores of the board, best first; equal values in the order they came.
  std::vector<LeaderboardScore> Best(const std::string& board, int limit);
  // The player's best score on the board with its rank there; none when the player has no score.
  std::optional<LeaderboardScore> OwnBest(const std::string& board, const std::string& player);

 private:
  static std::unique_ptr<SqliteDatabase> OpenChecked(const std::string& path);
  void Open();
  SqliteDatabase& Db();

  std::string path_;
  std::unique_ptr<SqliteDatabase> db_;
};

}  // namespace engine
