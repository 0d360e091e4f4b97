#include "engine/services/social/local_leaderboard.h"

#include "engine/clr/date_time.h"
#include "engine/clr/exceptions.h"
#include "engine/persist/file_io.h"

namespace engine {

std::unique_ptr<SqliteDatabase> LocalLeaderboard::OpenChecked(const std::string& path) {
  auto db = std::make_unique<SqliteDatabase>(path);
  // SQLite reads lazily: the check makes a damaged or foreign file fail here, not at the first report.
  auto check = db->Prepare("PRAGMA quick_check");
  if (!check->Step() || check->ColumnText(0) != "ok") throw IOException("SQLite: " + path + " fails its check");
  check.reset();
  db->Execute(
      "CREATE TABLE IF NOT EXISTS scores (id INTEGER PRIMARY KEY, board TEXT NOT NULL, player TEXT NOT NULL, "
      "value INTEGER NOT NULL, date TEXT NOT NULL)");
  return db;
}

LocalLeaderboard::LocalLeaderboard(const std::string& path) {
  try {
    db_ = OpenChecked(path);
  } catch (const IOException& e) {
    if (!FileExists(path)) throw;
    KeepAside(path, e.what());
    db_ = OpenChecked(path);
  }
}

void LocalLeaderboard::Report(const std::string& board, const std::string& player, std::int64_t value) {
  SqliteTransaction transaction(*db_);
  db_->Prepare("INSERT INTO scores (board, player, value, date) VALUES (?, ?, ?, ?)")
      ->Bind(1, board)
      .Bind(2, player)
      .Bind(3, value)
      .Bind(4, DateTime::UtcNow().ToString("u"))
      .Step();
  transaction.Commit();
}

std::vector<LeaderboardScore> LocalLeaderboard::Best(const std::string& board, int limit) {
  auto query = db_->Prepare("SELECT player, value, date FROM scores WHERE board = ? ORDER BY value DESC, id LIMIT ?");
  query->Bind(1, board).Bind(2, static_cast<std::int64_t>(limit));
  std::vector<LeaderboardScore> best;
  while (query->Step())
    best.push_back({static_cast<int>(best.size()) + 1, query->ColumnText(0), query->ColumnInt64(1), query->ColumnText(2)});
  return best;
}

std::optional<LeaderboardScore> LocalLeaderboard::OwnBest(const std::string& board, const std::string& player) {
  auto own = db_->Prepare("SELECT id, value, date FROM scores WHERE board = ? AND player = ? ORDER BY value DESC, id LIMIT 1");
  own->Bind(1, board).Bind(2, player);
  if (!own->Step()) return std::nullopt;
  LeaderboardScore score{0, player, own->ColumnInt64(1), own->ColumnText(2)};
  // Its rank: the scores above it, with earlier equal ones, plus one.
  auto above = db_->Prepare("SELECT COUNT(*) FROM scores WHERE board = ? AND (value > ? OR (value = ? AND id < ?))");
  above->Bind(1, board).Bind(2, score.value).Bind(3, score.value).Bind(4, own->ColumnInt64(0));
  above->Step();
  score.rank = static_cast<int>(above->ColumnInt64(0)) + 1;
  return score;
}

}  // namespace engine
