/*
 * Wraps SQLite's handles in objects that free them on destruction and turns its result codes into
 * exceptions. A database prepares statements, which are bound and then stepped, and a transaction
 * sends its BEGIN, COMMIT or ROLLBACK through Execute. Statements and transactions refer to the
 * database without owning it, so they must be destroyed first: sqlite3_close refuses to close a
 * connection that still has statements.
 */
#include "engine/persist/sqlite_database.h"

#include <sqlite3.h>

#include "engine/clr/exceptions.h"
#include "engine/clr/log.h"

namespace engine {
namespace {
// Another writer (never this game: the data folder is claimed) is waited for this long, then refused.
constexpr int kBusyTimeoutMs = 100;

bool IsBusy(int code) {
  // Extended codes keep the primary code in the low byte: 517 (SQLITE_BUSY_SNAPSHOT) & 0xff is 5,
  // SQLITE_BUSY.
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

[[noreturn]] void Throw(int code, const std::string& message) {
  if (IsBusy(code)) throw SqliteBusyException(message);
  throw IOException(message);
}

// Reads the connection's last error, so no other call on it may come between the failure and this
// one.
[[noreturn]] void Fail(sqlite3* db, const std::string& file, const std::string& what) {
  const std::string message = "SQLite: " + what + " in " + file + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
  Throw(db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM, message);
}
}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, const std::string& sql, const std::string& file) : db_(db), file_(file) {
  // Compiles only the first statement in the text; the null last argument drops any tail
  // unnoticed.
  if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    Fail(db_, file_, "a statement does not prepare");
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

void SqliteStatement::Check(int code, const char* what) const {
  if (code != SQLITE_OK) Fail(db_, file_, what);
}

// No method resets a statement, so values must be bound before the first Step.
SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
  Check(sqlite3_bind_int64(stmt_, index, value), "a value does not bind");
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, const std::string& value) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before Step.
  Check(sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT),
        "a value does not bind");
  return *this;
}

bool SqliteStatement::Step() {
  const int code = sqlite3_step(stmt_);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  Fail(db_, file_, "a statement fails");
}

std::int64_t SqliteStatement::ColumnInt64(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string SqliteStatement::ColumnText(int column) const {
  const auto* text = sqlite3_column_text(stmt_, column);
  // Asked after the text, whose conversion can change the size. Using the size keeps embedded zero
  // bytes.
  const int size = sqlite3_column_bytes(stmt_, column);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)) : std::string();
}

bool SqliteStatement::ColumnIsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

SqliteDatabase::SqliteDatabase(const std::string& path) : path_(path) {
  // No link is followed: SQLite would otherwise write the file, and its journals, where the link points.
  const int code =
      sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (code != SQLITE_OK) {
    // A failed open usually still gives a handle that holds the message, so it is copied before
    // the close.
    const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw IOException("SQLite: " + path + " does not open: " + reason);
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close(db_); }

void SqliteDatabase::Execute(const std::string& sql) {
  char* message = nullptr;
  if (const int code = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message); code != SQLITE_OK) {
    const std::string reason = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    Throw(code, "SQLite: a statement fails in " + path_ + ": " + reason);
  }
}

std::unique_ptr<SqliteStatement> SqliteDatabase::Prepare(const std::string& sql) {
  return std::make_unique<SqliteStatement>(db_, sql, path_);
}

// Takes the write lock at once, so a busy file shows here and not halfway through the work.
SqliteTransaction::SqliteTransaction(SqliteDatabase& db) : db_(db) { db_.Execute("BEGIN IMMEDIATE"); }

SqliteTransaction::~SqliteTransaction() {
  if (done_) return;
  // An exception must not leave a destructor, so a failed rollback is only logged.
  try {
    db_.Execute("ROLLBACK");
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("SqliteTransaction: the rollback failed: ") + e.what());
  }
}

void SqliteTransaction::Commit() {
  db_.Execute("COMMIT");
  // Set only after COMMIT succeeds; if it throws, the destructor still rolls back.
  done_ = true;
}

}  // namespace engine
