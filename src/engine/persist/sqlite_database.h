#pragma once
// A small SQLite seam: a database file, prepared statements with bound values (never text pasted into
// SQL), and transactions that roll back unless committed. Every failure throws IOException naming the file.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/clr/exceptions.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The file is held by another connection (an exclusive transaction, a reader of a file not in
// write-ahead-log mode): nothing is wrong with it, and the same work may succeed later.
class SqliteBusyException : public IOException {
 public:
  using IOException::IOException;
};

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, const std::string& sql, const std::string& file);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Parameters count from 1, as SQLite's do.
  SqliteStatement& Bind(int index, std::int64_t value);
  SqliteStatement& Bind(int index, const std::string& value);
  // True while a row is ready to read; false when the statement is done.
  bool Step();
  // Columns count from 0. A NULL reads as 0 or "".
  std::int64_t ColumnInt64(int column) const;
  std::string ColumnText(int column) const;
  bool ColumnIsNull(int column) const;

 private:
  void Check(int code, const char* what) const;

  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  std::string file_;
};

class SqliteDatabase {
 public:
  // Opens (creating when missing) the file, never through a symbolic link; IOException when it cannot.
  // A file that is no database fails only at its first statement, as SQLite reads lazily. A statement
  // that waits too long for another connection throws SqliteBusyException.
  explicit SqliteDatabase(const std::string& path);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Runs statements that take no values (schema, pragmas).
  void Execute(const std::string& sql);
  std::unique_ptr<SqliteStatement> Prepare(const std::string& sql);
  const std::string& path() const { return path_; }

 private:
  sqlite3* db_ = nullptr;
  std::string path_;
};

// BEGIN IMMEDIATE at construction; rolled back at destruction unless Commit ran.
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteDatabase& db);
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;
  void Commit();

 private:
  SqliteDatabase& db_;
  bool done_ = false;
};

}  // namespace engine
