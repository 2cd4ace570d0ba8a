/*
 * Reads what it can out of a damaged database and returns partial results instead of reporting
 * SQLite errors. Each table is scanned upwards and then downwards through readRows, and a set of
 * keys or ids drops the rows that both scans reach. A file that cannot be opened gives an empty
 * result.
 */
#include "platform/store/SqliteSalvage.h"

#include <sqlite3.h>

#include <functional>
#include <set>

namespace store {

namespace {

// Steps through the rows of `sql` until the end or the first failure.
void readRows(sqlite3* database, const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
  sqlite3_stmt* statement = nullptr;
  // A missing table or an unreadable schema fails here and yields no rows.
  if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return;
  }
  while (sqlite3_step(statement) == SQLITE_ROW)
    row(statement);
  sqlite3_finalize(statement);
}

std::string textOf(sqlite3_stmt* statement, int column) {
  const void* bytes = sqlite3_column_blob(statement, column);
  const int size = sqlite3_column_bytes(statement, column);
  return bytes ? std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size))
               : std::string();
}

}  // namespace

SalvagedSave salvageSave(const std::filesystem::path& file) {
  SalvagedSave salvaged;
  sqlite3* database = nullptr;
  // Without the create flag a missing file fails to open instead of becoming an empty database.
  if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(database);
    return salvaged;
  }
  // With keys a to e and damage at c, the first scan adds a and b, the second e and d. In a sound
  // table the second scan adds nothing.
  std::set<std::string> seen;
  for (const char* sql : {"SELECT key, json FROM records ORDER BY key",
                          "SELECT key, json FROM records ORDER BY key DESC"}) {
    readRows(database, sql, [&](sqlite3_stmt* row) {
      std::string key = textOf(row, 0);
      if (seen.insert(key).second) salvaged.records.emplace_back(std::move(key), textOf(row, 1));
    });
  }
  // A record and a preference may share a key, so the set starts empty again.
  seen.clear();
  for (const char* sql : {"SELECT key, value FROM preferences ORDER BY key",
                          "SELECT key, value FROM preferences ORDER BY key DESC"}) {
    readRows(database, sql, [&](sqlite3_stmt* row) {
      std::string key = textOf(row, 0);
      if (seen.insert(key).second)
        salvaged.preferences.emplace_back(std::move(key), sqlite3_column_int64(row, 1));
    });
  }
  // Rows are told apart by id, since one key can be in quarantine several times.
  std::set<std::int64_t> ids;
  for (const char* sql : {"SELECT id, key, bytes, reason, time FROM quarantine ORDER BY id",
                          "SELECT id, key, bytes, reason, time FROM quarantine ORDER BY id DESC"}) {
    readRows(database, sql, [&](sqlite3_stmt* row) {
      if (!ids.insert(sqlite3_column_int64(row, 0)).second) return;
      salvaged.quarantine.push_back(
          {textOf(row, 1), textOf(row, 2), textOf(row, 3), textOf(row, 4)});
    });
  }
  sqlite3_close_v2(database);
  return salvaged;
}

}  // namespace store
