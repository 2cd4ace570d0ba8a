/*
 * Copies one open database over another and tests whether a database is a usable save. A backup
 * copies out of the live connection into a new file; a restore runs checkIsSave on its source
 * first and then copies into the live connection, so a damaged or foreign file is refused before a
 * page is overwritten.
 */
#include "platform/store/SqliteBackup.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include "platform/store/SqliteConnection.h"
#include "platform/store/SqliteError.h"

namespace store {

void SqliteBackup::copy(SqliteConnection& from, SqliteConnection& to) {
  sqlite3_backup* backup = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
  if (!backup)
    to.fail("starting a backup from " + from.file().string(), sqlite3_errcode(to.handle()));
  // One step copies every page; a busy source is retried by the busy timeout of both connections.
  const int stepped = sqlite3_backup_step(backup, -1);
  // Finishing frees the backup whatever the step returned, so it comes before either throw. It
  // does not report a step that ended busy, hence the separate test of stepped.
  const int finished = sqlite3_backup_finish(backup);
  if (stepped != SQLITE_DONE) {
    throw SqliteError(
        fmt::format("save file {}: copying {} failed: {} (code {})", to.file().string(),
                    from.file().string(), sqlite3_errstr(stepped), stepped),
        stepped);
  }
  if (finished != SQLITE_OK) to.fail("finishing the backup from " + from.file().string(), finished);
}

void SqliteBackup::checkIsSave(SqliteConnection& connection) {
  const std::string check = connection.queryText("PRAGMA quick_check", "checking the file");
  if (check != "ok") {
    throw SqliteError(fmt::format("save file {}: checking the file found damage: {}",
                                  connection.file().string(), check.substr(0, check.find('\n'))),
                      SQLITE_CORRUPT);
  }
  const std::string tables = connection.queryText(
      "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('records', "
      "'preferences')",
      "looking for the records");
  // A file with just one of the two tables counts 1 and is refused.
  if (tables != "2") {
    throw SqliteError(fmt::format("save file {}: not a save of this game (no records table)",
                                  connection.file().string()),
                      SQLITE_NOTADB);
  }
}

}  // namespace store
