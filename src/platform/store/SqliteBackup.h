#pragma once

#include <filesystem>

namespace store {

class SqliteConnection;

// SQLite's online backup between two open databases: a consistent copy of a live save,
// page by page, never a copy of its file.
class SqliteBackup {
 public:
  // Copies every page of `from` into `to`, replacing what `to` held. Throws SqliteError.
  static void copy(SqliteConnection& from, SqliteConnection& to);
  // Opens `file` as an existing save: it must be a sound database with the records table.
  // Throws SqliteError naming the file otherwise; a missing file is never created.
  static void checkIsSave(SqliteConnection& connection);
};

}  // namespace store
