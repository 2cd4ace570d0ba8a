#include "platform/store/SqliteConnection.h"

#include <sqlite3.h>

#include <cerrno>

#include <fmt/format.h>

#include "platform/store/SqliteError.h"

namespace store {

SqliteConnection::SqliteConnection(std::filesystem::path file) : file_(std::move(file)) {
  const int code =
      sqlite3_open_v2(file_.c_str(), &database_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (code != SQLITE_OK) {
    // The handle exists even when opening failed and carries the message.
    const std::string message = database_ ? sqlite3_errmsg(database_) : sqlite3_errstr(code);
    sqlite3_close_v2(database_);
    database_ = nullptr;
    throw SqliteError(
        fmt::format("save file {}: opening failed: {} (code {})", file_.string(), message, code),
        code);
  }
  // From here on calls return extended codes, which keep the primary code in their low byte.
  sqlite3_extended_result_codes(database_, 1);
  // Another connection (a second copy of the game, a test reading along) holds locks only briefly.
  sqlite3_busy_timeout(database_, 500);
}

SqliteConnection::~SqliteConnection() {
  sqlite3_close_v2(database_);
}

void SqliteConnection::execute(const char* sql, std::string_view operation) {
  const int code = sqlite3_exec(database_, sql, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) fail(operation, code);
}

std::string SqliteConnection::queryText(const char* sql, std::string_view operation) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(database_, sql, -1, &statement, nullptr);
  if (code != SQLITE_OK) fail(operation, code);
  std::string text;
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
    if (!text.empty()) text += '\n';
    if (const unsigned char* column = sqlite3_column_text(statement, 0)) {
      text += reinterpret_cast<const char*>(column);
    }
  }
  // Finalizing comes before the throw, or a failed step would leak the statement; code still holds
  // the step's result.
  sqlite3_finalize(statement);
  if (code != SQLITE_DONE) fail(operation, code);
  return text;
}

void SqliteConnection::fail(std::string_view operation, int code) const {
  const int extended = database_ ? sqlite3_extended_errcode(database_) : code;
  const char* message = database_ ? sqlite3_errmsg(database_) : sqlite3_errstr(code);
  // The connection's message belongs to its last call; prefer it when it matches this failure.
  const bool matches = (extended & 0xff) == (code & 0xff);
  // A full disk often reaches SQLite as an I/O error of its index file; the system says why.
  const bool full = (code & 0xff) == SQLITE_FULL || (database_ && (code & 0xff) == SQLITE_IOERR &&
                                                     sqlite3_system_errno(database_) == ENOSPC);
  throw SqliteError(
      fmt::format("save file {}: {} failed: {}{} (code {})", file_.string(), operation,
                  full ? "the disk is full: " : "", matches ? message : sqlite3_errstr(code),
                  matches ? extended : code),
      matches ? extended : code, full);
}

}  // namespace store
