/*
 * Wraps a prepared SQLite statement: values are bound, next or run steps it, columns are read, and
 * reset readies it for another use. Failures go to the connection's fail, so the connection must
 * outlive the statement.
 */
#include "platform/store/SqliteStatement.h"

#include <sqlite3.h>

#include "platform/store/SqliteConnection.h"

namespace store {

SqliteStatement::SqliteStatement(SqliteConnection& connection, const char* sql)
    : connection_(connection), sql_(sql) {
  const int code = sqlite3_prepare_v3(connection.handle(), sql, -1, SQLITE_PREPARE_PERSISTENT,
                                      &statement_, nullptr);
  if (code != SQLITE_OK) connection.fail("preparing \"" + sql_ + "\"", code);
}

SqliteStatement::~SqliteStatement() {
  sqlite3_finalize(statement_);
}

void SqliteStatement::check(int code, std::string_view operation) const {
  if (code != SQLITE_OK) connection_.fail(operation, code);
}

void SqliteStatement::bindText(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's view may end before the step, as
  // that of a temporary string does.
  check(sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8),
        "binding a value");
}

void SqliteStatement::bindBlob(int index, std::string_view bytes) {
  check(sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT),
        "binding a value");
}

void SqliteStatement::bindInt(int index, std::int64_t value) {
  check(sqlite3_bind_int64(statement_, index, value), "binding a value");
}

bool SqliteStatement::next(std::string_view operation) {
  const int code = sqlite3_step(statement_);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  connection_.fail(operation, code);
}

void SqliteStatement::run(std::string_view operation) {
  while (next(operation)) {
  }
}

// Columns count from 0, unlike parameters. NULL and an empty value both give an empty string.
std::string SqliteStatement::columnBytes(int column) const {
  // Blob access gives the stored bytes exactly, whatever their encoding.
  const void* bytes = sqlite3_column_blob(statement_, column);
  const int size = sqlite3_column_bytes(statement_, column);
  if (!bytes || size <= 0) return {};
  return std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

std::int64_t SqliteStatement::columnInt(int column) const {
  return sqlite3_column_int64(statement_, column);
}

void SqliteStatement::reset() {
  // The ignored result repeats the last step's error, which next has already thrown. Cleared
  // parameters become NULL, so no value carries over to the next use.
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

}  // namespace store
