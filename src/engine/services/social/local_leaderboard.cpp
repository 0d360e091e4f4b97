#include "engine/services/social/local_leaderboard.h"

#include <utility>

#include "engine/clr/date_time.h"
#include "engine/clr/exceptions.h"
#include "engine/clr/log.h"
#include "engine/persist/file_io.h"

namespace engine {
namespace {

// The files SQLite keeps beside the database: its write-ahead log and index, and the rollback journal of
// an older file. Each belongs to the database it lies beside and goes where the database goes.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// The scores table as the game makes it, column by column: a table of that name shaped otherwise is
// another program's, and no report would fit it.
constexpr const char* kColumns[][2] = {
    {"id", "INTEGER"}, {"board", "TEXT"}, {"player", "TEXT"}, {"value", "INTEGER"}, {"date", "TEXT"}};

// A link (or a pipe, a device) where the database or one of its files should be is kept aside before the
// open: SQLite refuses to open any of them through a link, and the board would stay shut. A folder is
// refused rather than moved, as it may hold anything of the player's.
void KeepOddFilesAside(const std::string& path) {
  for (const std::string& file : {path, path + kCompanions[0], path + kCompanions[1], path + kCompanions[2]})
    if (const std::string odd = OddFile(file); !odd.empty() && odd != "it is a folder") KeepAside(file, odd);
}

// The schema is ours, or missing in an empty file; IOException for another program's.
bool CheckSchema(SqliteDatabase& db, const std::string& path) {
  auto columns = db.Prepare("SELECT name, type FROM pragma_table_info('scores') ORDER BY cid");
  std::size_t count = 0;
  bool same = true;
  while (columns->Step()) {
    if (count >= std::size(kColumns) || columns->ColumnText(0) != kColumns[count][0] ||
        columns->ColumnText(1) != kColumns[count][1])
      same = false;
    ++count;
  }
  if (count > 0) {
    if (!same || count != std::size(kColumns)) throw IOException("SQLite: " + path + " holds a scores table of another shape");
    return true;
  }
  auto tables = db.Prepare("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
  tables->Step();
  if (tables->ColumnInt64(0) > 0) throw IOException("SQLite: " + path + " holds another program's tables, no scores");
  return false;
}

}  // namespace

std::unique_ptr<SqliteDatabase> LocalLeaderboard::OpenChecked(const std::string& path) {
  auto db = std::make_unique<SqliteDatabase>(path);
  // SQLite reads lazily: the check makes a damaged or foreign file fail here, not at the first report.
  auto check = db->Prepare("PRAGMA quick_check");
  if (!check->Step() || check->ColumnText(0) != "ok") throw IOException("SQLite: " + path + " fails its check");
  check.reset();
  const bool ours = CheckSchema(*db, path);
  // In write-ahead-log mode a reader (the player's own browser, a backup) never blocks a report. The
  // mode stays with the file; a file system without shared memory keeps the old journal.
  auto mode = db->Prepare("PRAGMA journal_mode = WAL");
  if (mode->Step() && mode->ColumnText(0) != "wal")
    Debug::LogWarning("LocalLeaderboard: " + path + " keeps its " + mode->ColumnText(0) + " journal; a reader may delay a report");
  mode.reset();
  if (!ours)
    db->Execute(
        "CREATE TABLE IF NOT EXISTS scores (id INTEGER PRIMARY KEY, board TEXT NOT NULL, player TEXT NOT NULL, "
        "value INTEGER NOT NULL, date TEXT NOT NULL)");
  return db;
}

LocalLeaderboard::LocalLeaderboard(const std::string& path) : path_(path) {
  try {
    Open();
  } catch (const SqliteBusyException& e) {
    // Another connection holds the file: it is fine, and the first use opens it again.
    Debug::Log("LocalLeaderboard: " + path_ + " is busy; it is opened when next used (" + e.what() + ")");
  }
}

void LocalLeaderboard::Open() {
  KeepOddFilesAside(path_);
  try {
    db_ = OpenChecked(path_);
  } catch (const SqliteBusyException&) {
    throw;
  } catch (const IOException& e) {
    if (!FileExists(path_)) throw;
    db_.reset();
    KeepAside(path_, e.what());
    // Its log and index hold its pages, never to be laid over a new file's.
    for (const char* companion : kCompanions)
      if (FileExists(path_ + companion)) KeepAside(path_ + companion, "it belongs to " + path_ + ", kept aside");
    db_ = OpenChecked(path_);
  }
}

SqliteDatabase& LocalLeaderboard::Db() {
  if (!db_) Open();
  return *db_;
}

void LocalLeaderboard::Report(const std::string& board, const std::string& player, std::int64_t value) {
  SqliteDatabase& db = Db();
  SqliteTransaction transaction(db);
  db.Prepare("INSERT INTO scores (board, player, value, date) VALUES (?, ?, ?, ?)")
      ->Bind(1, board)
      .Bind(2, player)
      .Bind(3, value)
      .Bind(4, DateTime::UtcNow().ToString("u"))
      .Step();
  transaction.Commit();
}

std::vector<LeaderboardScore> LocalLeaderboard::Best(const std::string& board, int limit) {
  auto query = Db().Prepare("SELECT player, value, date FROM scores WHERE board = ? ORDER BY value DESC, id LIMIT ?");
  query->Bind(1, board).Bind(2, static_cast<std::int64_t>(limit));
  std::vector<LeaderboardScore> best;
  while (query->Step())
    best.push_back({static_cast<int>(best.size()) + 1, query->ColumnText(0), query->ColumnInt64(1), query->ColumnText(2)});
  return best;
}

std::optional<LeaderboardScore> LocalLeaderboard::OwnBest(const std::string& board, const std::string& player) {
  SqliteDatabase& db = Db();
  auto own = db.Prepare("SELECT id, value, date FROM scores WHERE board = ? AND player = ? ORDER BY value DESC, id LIMIT 1");
  own->Bind(1, board).Bind(2, player);
  if (!own->Step()) return std::nullopt;
  LeaderboardScore score{0, player, own->ColumnInt64(1), own->ColumnText(2)};
  // Its rank: the scores above it, with earlier equal ones, plus one.
  auto above = db.Prepare("SELECT COUNT(*) FROM scores WHERE board = ? AND (value > ? OR (value = ? AND id < ?))");
  above->Bind(1, board).Bind(2, score.value).Bind(3, score.value).Bind(4, own->ColumnInt64(0));
  above->Step();
  score.rank = static_cast<int>(above->ColumnInt64(0)) + 1;
  return score;
}

}  // namespace engine
