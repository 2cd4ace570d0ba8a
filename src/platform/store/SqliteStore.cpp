#include "platform/store/SqliteStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <set>
#include <system_error>
#include <utility>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "platform/engine/DebugLog.h"
#include "platform/engine/SafeFile.h"
#include "platform/store/PageSalvage.h"
#include "platform/store/SqliteBackup.h"
#include "platform/store/SqliteConnection.h"
#include "platform/store/SqliteError.h"
#include "platform/store/SqliteSalvage.h"
#include "platform/store/SqliteStatement.h"

namespace store {

namespace fs = std::filesystem;

namespace {

// Runs on every open, so each table is created only if absent. Records and preferences hold one
// row per key; quarantine has its own id instead, so the same key can be kept aside repeatedly.
constexpr const char* kSchema = R"sql(
  CREATE TABLE IF NOT EXISTS records (
    key TEXT PRIMARY KEY NOT NULL,
    json TEXT NOT NULL
  ) WITHOUT ROWID;
  CREATE TABLE IF NOT EXISTS preferences (
    key TEXT PRIMARY KEY NOT NULL,
    value INTEGER NOT NULL
  ) WITHOUT ROWID;
  CREATE TABLE IF NOT EXISTS quarantine (
    id INTEGER PRIMARY KEY,
    key TEXT NOT NULL,
    bytes BLOB NOT NULL,
    reason TEXT NOT NULL,
    time TEXT NOT NULL
  );
)sql";

std::string utcNow() {
  return fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", fmt::gmtime(std::time(nullptr)));
}

// Made of digits and a hyphen, so it can be part of a file name, where the colons of utcNow could
// not stand on Windows.
std::string localStamp() {
  return fmt::format("{:%Y%m%d-%H%M%S}", fmt::localtime(std::time(nullptr)));
}

// Appends without a path separator: save.db with -wal gives save.db-wal, the name SQLite uses for
// the log beside a database.
fs::path withSuffix(const fs::path& file, const std::string& suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

// The game's tables and their columns, as the schema above makes them.
constexpr std::pair<const char*, const char*> kTables[] = {
    {"records", "key,json"},
    {"preferences", "key,value"},
    {"quarantine", "id,key,bytes,reason,time"},
};

std::optional<std::pair<std::uint64_t, std::uint64_t>> identityOf(const fs::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return std::nullopt;
  return std::pair<std::uint64_t, std::uint64_t>(status.st_dev, status.st_ino);
}

std::uintmax_t sizeOr0(const fs::path& file) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  return error ? 0 : size;
}

}  // namespace

// The statements are compiled together when the file opens, so the tables must exist by then.
// BEGIN IMMEDIATE takes the write lock at once, so a busy file fails at the start of a transaction
// rather than midway. The two upserts replace the value of an existing key.
struct SqliteStore::Statements {
  explicit Statements(SqliteConnection& connection)
      : begin(connection, "BEGIN IMMEDIATE"),
        commit(connection, "COMMIT"),
        readRecord(connection, "SELECT json FROM records WHERE key = ?1"),
        recordExists(connection, "SELECT 1 FROM records WHERE key = ?1"),
        saveRecord(connection,
                   "INSERT INTO records (key, json) VALUES (?1, ?2) "
                   "ON CONFLICT (key) DO UPDATE SET json = excluded.json"),
        deleteRecord(connection, "DELETE FROM records WHERE key = ?1"),
        listKeys(connection, "SELECT key FROM records"),
        listRecords(connection, "SELECT key, json FROM records"),
        listPreferences(connection, "SELECT key, value FROM preferences"),
        clearRecords(connection, "DELETE FROM records"),
        clearPreferences(connection, "DELETE FROM preferences"),
        keepAside(connection,
                  "INSERT INTO quarantine (key, bytes, reason, time) VALUES (?1, ?2, ?3, ?4)"),
        listQuarantine(connection, "SELECT key, bytes, reason, time FROM quarantine ORDER BY id"),
        readPreference(connection, "SELECT value FROM preferences WHERE key = ?1"),
        savePreference(connection,
                       "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                       "ON CONFLICT (key) DO UPDATE SET value = excluded.value"),
        deletePreference(connection, "DELETE FROM preferences WHERE key = ?1"),
        checkpoint(connection, "PRAGMA wal_checkpoint(PASSIVE)") {}

  SqliteStatement begin;
  SqliteStatement commit;
  SqliteStatement readRecord;
  SqliteStatement recordExists;
  SqliteStatement saveRecord;
  SqliteStatement deleteRecord;
  SqliteStatement listKeys;
  SqliteStatement listRecords;
  SqliteStatement listPreferences;
  SqliteStatement clearRecords;
  SqliteStatement clearPreferences;
  SqliteStatement keepAside;
  SqliteStatement listQuarantine;
  SqliteStatement readPreference;
  SqliteStatement savePreference;
  SqliteStatement deletePreference;
  SqliteStatement checkpoint;
};

SqliteStore::SqliteStore(fs::path file) : file_(std::move(file)) {
  std::error_code error;
  if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), error);
  if (error) {
    throw SqliteError(fmt::format("save file {}: creating its folder failed: {}", file_.string(),
                                  error.message()),
                      SQLITE_CANTOPEN);
  }
  // SQLite takes an empty file for a new database; a save that was emptied is told and kept.
  if (fs::is_regular_file(file_, error) && sizeOr0(file_) == 0 &&
      sizeOr0(withSuffix(file_, "-wal")) == 0) {
    movedAsideEmpty_ = true;
    moveAside("the file is empty (0 bytes)");
    open();
    return;
  }
  try {
    open();
  } catch (const SqliteError& failure) {
    if (!failure.isCorruption()) {
      close();
      throw;
    }
    moveAside(failure.what());
    open();
    restoreSalvage();
  }
}

void SqliteStore::restoreSalvage() {
  // Read from a scratch copy: opening the kept file could replay its log into it.
  const fs::path scratch = withSuffix(*movedAside_, ".salvage");
  std::error_code error;
  fs::copy_file(*movedAside_, scratch, fs::copy_options::overwrite_existing, error);
  if (!error && fs::exists(withSuffix(*movedAside_, "-wal"))) {
    fs::copy_file(withSuffix(*movedAside_, "-wal"), withSuffix(scratch, "-wal"),
                  fs::copy_options::overwrite_existing, error);
  }
  SalvagedSave salvaged;
  if (!error) salvaged = salvageSave(scratch);
  for (const char* part : {"", "-wal", "-shm"}) {
    std::error_code ignored;
    fs::remove(withSuffix(scratch, part), ignored);
  }
  // SQLite reads what the file's tree still leads to; where the header or the tree is
  // damaged the pages themselves still hold rows, read without it (the kept file is only read).
  const PageSalvage::Found pages = PageSalvage::read(*movedAside_);
  std::set<std::string> seen;
  for (const auto& [key, json] : salvaged.records)
    seen.insert(key);
  for (const auto& [key, json] : pages.records) {
    if (seen.insert(key).second) salvaged.records.emplace_back(key, json);
  }
  seen.clear();
  for (const auto& [key, value] : salvaged.preferences)
    seen.insert(key);
  for (const auto& [key, value] : pages.preferences) {
    if (seen.insert(key).second) salvaged.preferences.emplace_back(key, value);
  }
  for (auto& [key, json] : salvaged.records) {
    salvagedKeys_.push_back(key);
    dirty_.insert_or_assign(std::move(key), std::move(json));
  }
  std::sort(salvagedKeys_.begin(), salvagedKeys_.end());
  for (const auto& [key, value] : salvaged.preferences) {
    if (std::in_range<int>(value)) setInt(key, static_cast<int>(value));
  }
  std::vector<QuarantinedRecord> quarantine;
  for (auto& kept : salvaged.quarantine)
    quarantine.push_back({kept.key, kept.bytes, kept.reason, kept.time});
  try {
    restoreQuarantine(quarantine);
  } catch (const SqliteError& failure) {
    report(failure.what());
  }
  flush();
  engine::log().warn("save file {}: {} records read back from the damaged file", file_.string(),
                     salvagedKeys_.size());
}

void SqliteStore::restoreQuarantine(const std::vector<QuarantinedRecord>& records) {
  if (records.empty()) return;
  auto& statements = *statements_;
  try {
    {
      auto use = statements.begin.use();
      statements.begin.run("starting a transaction");
    }
    for (const auto& kept : records) {
      auto use = statements.keepAside.use();
      statements.keepAside.bindText(1, kept.key);
      statements.keepAside.bindBlob(2, kept.bytes);
      statements.keepAside.bindText(3, kept.reason);
      statements.keepAside.bindText(4, kept.time);
      statements.keepAside.run("restoring the quarantine");
    }
    auto use = statements.commit.use();
    statements.commit.run("committing the restored quarantine");
  } catch (const SqliteError&) {
    rollbackQuietly();
    throw;
  }
}

// Pending records get a last chance to be written. A store failure here is logged, since neither
// commit nor syncToDisk lets a SqliteError out.
SqliteStore::~SqliteStore() {
  flush();
  close();
}

void SqliteStore::open() {
  connection_ = std::make_unique<SqliteConnection>(file_);
  // Nothing is changed before the file is known for a save of this game (or an empty
  // database); this first read of its header fails on garbage as NOTADB.
  checkSchema();
  // A file SQLite would only read although the disk takes writes says so in its own header:
  // damage, not a read-only save.
  if (sqlite3_db_readonly(connection_->handle(), "main") == 1 &&
      ::access(file_.c_str(), W_OK) == 0) {
    throw SqliteError(
        fmt::format("save file {}: its header says it may only be read (file format versions)",
                    file_.string()),
        SQLITE_CORRUPT);
  }
  const std::string journal =
      connection_->queryText("PRAGMA journal_mode = WAL", "switching to the write-ahead log");
  if (journal != "wal") {
    engine::log().warn("save file {}: no write-ahead log here (journal mode {})", file_.string(),
                       journal);
  }
  connection_->execute("PRAGMA synchronous = NORMAL", "choosing synchronous writes");
  const std::string check = connection_->queryText("PRAGMA quick_check", "checking the file");
  if (check != "ok") {
    throw SqliteError(fmt::format("save file {}: checking the file found damage: {}",
                                  file_.string(), check.substr(0, check.find('\n'))),
                      SQLITE_CORRUPT);
  }
  connection_->execute(kSchema, "creating the tables");
  statements_ = std::make_unique<Statements>(*connection_);
  identity_ = identityOf(file_);
}

void SqliteStore::checkSchema() {
  const std::string names = connection_->queryText(
      "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' "
      "ESCAPE '!' ORDER BY name",
      "reading the tables");
  std::size_t start = 0;
  while (start < names.size()) {
    std::size_t end = names.find('\n', start);
    if (end == std::string::npos) end = names.size();
    const std::string name = names.substr(start, end - start);
    start = end + 1;
    const auto ours = std::find_if(std::begin(kTables), std::end(kTables),
                                   [&](const auto& table) { return name == table.first; });
    if (ours == std::end(kTables)) {
      throw SqliteError(fmt::format("save file {}: not a save of this game (it holds a table "
                                    "\"{}\"); it is left as it is",
                                    file_.string(), name.substr(0, 40)),
                        SQLITE_CANTOPEN);
    }
    // The name is one of ours, so it may stand in the statement.
    const std::string columns = connection_->queryText(
        fmt::format("SELECT group_concat(name) FROM pragma_table_info('{}')", ours->first).c_str(),
        "reading the columns");
    if (columns != ours->second) {
      throw SqliteError(fmt::format("save file {}: not a save of this game (its table {} has the "
                                    "columns {}, not {}); it is left as it is",
                                    file_.string(), name, columns.substr(0, 80), ours->second),
                        SQLITE_CANTOPEN);
    }
  }
}

void SqliteStore::close() {
  statements_.reset();  // statements go before their connection
  connection_.reset();
}

// Copies first and removes later, so a failed copy throws with the original still in place. The
// log is kept under the new name too, because it may hold commits that the main file lacks.
void SqliteStore::moveAside(const std::string& reason) {
  const std::string stamp = ".corrupt-" + localStamp();
  fs::path target = withSuffix(file_, stamp);
  // A name already taken within the same second gets -2, then -3.
  for (int attempt = 2; fs::exists(target); ++attempt) {
    target = withSuffix(file_, stamp + "-" + std::to_string(attempt));
  }
  // Copied while the connection is still open: closing it may checkpoint into the
  // file and delete its log, and the bytes are kept as they were found.
  for (const char* part : {"", "-wal"}) {
    const fs::path from = withSuffix(file_, part);
    if (!fs::exists(from)) continue;
    std::error_code error;
    fs::copy_file(from, withSuffix(target, part), error);
    if (error) {
      close();
      throw SqliteError(
          fmt::format("save file {}: moving the unreadable file aside to {} failed: {}",
                      from.string(), withSuffix(target, part).string(), error.message()),
          SQLITE_CANTOPEN);
    }
  }
  close();
  // The log and the index belong to the bad file; a fresh file must not replay them.
  for (const char* part : {"", "-wal", "-shm"}) {
    std::error_code error;
    fs::remove(withSuffix(file_, part), error);
  }
  movedAside_ = target;
  engine::log().error("save file {} could not be read ({}); moved it to {} and started a fresh one",
                      file_.string(), reason, target.string());
}

void SqliteStore::report(const std::string& failure) {
  // A failing disk would fail every frame; one line per distinct failure is enough.
  if (failure == lastReported_) return;
  lastReported_ = failure;
  engine::log().error("{}", failure);
}

// Clearing the text lets the same failure be logged again if it returns later.
void SqliteStore::recovered() {
  if (lastReported_.empty()) return;
  lastReported_.clear();
  engine::log().info("save file {}: writing works again", file_.string());
}

// SQLite ends the transaction itself on some errors, and BEGIN may have failed; autocommit is then
// on and a ROLLBACK would be an error. When a catch block calls this, the Use objects of its try
// block have already reset their statements.
void SqliteStore::rollbackQuietly() {
  if (connection_ && !sqlite3_get_autocommit(connection_->handle())) {
    sqlite3_exec(connection_->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

// A store failure is logged and answers false, so false does not prove that the record is absent.
bool SqliteStore::contains(const std::string& key) {
  if (dirty_.contains(key)) return true;
  try {
    auto use = statements_->recordExists.use();
    statements_->recordExists.bindText(1, key);
    return statements_->recordExists.next("looking up record " + key);
  } catch (const SqliteError& failure) {
    report(failure.what());
    return false;
  }
}

// Pending text wins over the stored row, so a caller sees its own writes before they are
// committed.
std::optional<std::string> SqliteStore::read(const std::string& key) {
  if (const auto pending = dirty_.find(key); pending != dirty_.end()) return pending->second;
  return readStored(key);
}

// Bypasses dirty_. A missing record and a failed read both give nullopt, but the failure is also
// logged.
std::optional<std::string> SqliteStore::readStored(const std::string& key) {
  try {
    auto& statement = statements_->readRecord;
    auto use = statement.use();
    statement.bindText(1, key);
    if (!statement.next("reading record " + key)) return std::nullopt;
    return statement.columnBytes(0);
  } catch (const SqliteError& failure) {
    report(failure.what());
    return std::nullopt;
  }
}

// Touches memory alone. Several writes of one key before a commit cost one row, with the last
// text.
void SqliteStore::write(const std::string& key, const std::string& json) {
  dirty_.insert_or_assign(key, json);
}

void SqliteStore::commit() {
  if (dirty_.empty()) return;  // the usual frame: nothing to do
  assert(statements_ && "the store is open from construction to destruction");
  if (fileReplaced() && !writeAnew()) return;
  auto& statements = *statements_;
  try {
    {
      auto use = statements.begin.use();
      statements.begin.run("starting a transaction");
    }
    for (const auto& [key, json] : dirty_) {
      auto use = statements.saveRecord.use();
      statements.saveRecord.bindText(1, key);
      statements.saveRecord.bindText(2, json);
      statements.saveRecord.run("saving record " + key);
    }
    auto use = statements.commit.use();
    statements.commit.run(fmt::format("committing {} records", dirty_.size()));
  } catch (const SqliteError& failure) {
    rollbackQuietly();
    failWrite(failure.what(), failure.diskFull());  // the records stay dirty for the next commit
    return;
  }
  ++stats_.transactions;
  stats_.recordsWritten += dirty_.size();
  dirty_.clear();
  writeFailure_.clear();
  writeFailureDiskFull_ = false;
  recovered();
}

void SqliteStore::failWrite(const std::string& failure, bool diskFull) {
  writeFailure_ = failure;
  writeFailureDiskFull_ = diskFull;
  report(failure);
}

bool SqliteStore::fileReplaced() const {
  return identity_ && identityOf(file_) != identity_;
}

bool SqliteStore::writeAnew() {
  engine::log().error(
      "save file {}: the file was moved, deleted or replaced while the game ran; the game is "
      "written into a new save there",
      file_.string());
  // The old connection must never remove the log and index files by their names, which
  // may be those of what now stands at the save's place: it keeps them when it closes.
  int keep = 1;
  sqlite3_file_control(connection_->handle(), "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
  // Everything the old file holds, read through the connection that still has it open.
  const auto records = allRecords();
  const auto preferences = allPreferences();
  const auto quarantine = quarantined();
  std::string problem;
  if (beforeNewFile_ && !beforeNewFile_(problem)) {
    failWrite(fmt::format("save file {} is gone and no new one may be made there: {}",
                          file_.string(), problem),
              false);
    return false;
  }
  auto oldStatements = std::move(statements_);
  auto oldConnection = std::move(connection_);
  try {
    std::error_code error;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), error);
    if (error) {
      throw SqliteError(fmt::format("save file {}: making its folder again failed: {}",
                                    file_.string(), error.message()),
                        SQLITE_CANTOPEN);
    }
    // What now stands in its place is someone's: kept beside it, never written over.
    if (fs::exists(fs::symlink_status(file_))) {
      const fs::path aside = withSuffix(file_, ".replaced-" + localStamp());
      for (const char* part : {"", "-wal", "-shm"}) {
        if (fs::exists(fs::symlink_status(withSuffix(file_, part))))
          fs::rename(withSuffix(file_, part), withSuffix(aside, part), error);
      }
      engine::log().warn("save file {}: what was put in its place is kept as {}", file_.string(),
                         aside.string());
    }
    open();
    replaceAll(records, preferences);
    restoreQuarantine(quarantine);
  } catch (const SqliteError& failure) {
    close();
    statements_ = std::move(oldStatements);
    connection_ = std::move(oldConnection);
    failWrite(fmt::format("save file {} is gone and a new one cannot be made there: {}",
                          file_.string(), failure.what()),
              failure.diskFull());
    return false;
  }
  oldStatements.reset();  // statements go before their connection
  oldConnection.reset();
  ++timesWrittenAnew_;
  return true;
}

void SqliteStore::flush() {
  if (!statements_) return;
  commit();
  syncToDisk();
}

void SqliteStore::syncToDisk() {
  try {
    auto use = statements_->checkpoint.use();
    statements_->checkpoint.run("syncing to disk");
  } catch (const SqliteError& failure) {
    failWrite(failure.what(), failure.diskFull());
  }
}

// Moves a record into the quarantine table. The copy and the deletion share a transaction, so a
// failure leaves the record where it was. Pending text is kept in preference to the stored row,
// and that older row is deleted as well.
void SqliteStore::quarantine(const std::string& key, const std::string& reason) {
  const auto pending = dirty_.find(key);
  const std::optional<std::string> bytes =
      pending != dirty_.end() ? std::optional<std::string>(pending->second) : readStored(key);
  if (!bytes) {
    engine::log().warn("save file {}: no record {} to keep aside ({})", file_.string(), key,
                       reason);
    return;
  }
  auto& statements = *statements_;
  try {
    {
      auto use = statements.begin.use();
      statements.begin.run("starting a transaction");
    }
    {
      auto use = statements.keepAside.use();
      statements.keepAside.bindText(1, key);
      statements.keepAside.bindBlob(2, *bytes);
      statements.keepAside.bindText(3, reason);
      statements.keepAside.bindText(4, utcNow());
      statements.keepAside.run("keeping record " + key + " aside");
    }
    {
      auto use = statements.deleteRecord.use();
      statements.deleteRecord.bindText(1, key);
      statements.deleteRecord.run("removing record " + key);
    }
    auto use = statements.commit.use();
    statements.commit.run("committing the quarantine of record " + key);
  } catch (const SqliteError& failure) {
    rollbackQuietly();
    report(failure.what());
    return;
  }
  // Left in dirty_, the record would be written back by the next commit. The iterator is still
  // valid because nothing above changes dirty_.
  if (pending != dirty_.end()) dirty_.erase(pending);
  quarantinedThisRun_.push_back(key);
  syncToDisk();
}

// Lists the oldest entry first, by id. After a failure the rows read so far are returned.
std::vector<SqliteStore::QuarantinedRecord> SqliteStore::quarantined() {
  std::vector<QuarantinedRecord> records;
  try {
    auto& statement = statements_->listQuarantine;
    auto use = statement.use();
    while (statement.next("reading the quarantine")) {
      records.push_back({statement.columnBytes(0), statement.columnBytes(1),
                         statement.columnBytes(2), statement.columnBytes(3)});
    }
  } catch (const SqliteError& failure) {
    report(failure.what());
  }
  return records;
}

std::vector<std::string> SqliteStore::recordKeys() {
  std::vector<std::string> keys;
  for (const auto& entry : dirty_)
    keys.push_back(entry.first);
  try {
    auto& statement = statements_->listKeys;
    auto use = statement.use();
    while (statement.next("listing records"))
      keys.push_back(statement.columnBytes(0));
  } catch (const SqliteError& failure) {
    report(failure.what());
  }
  // A key both pending and stored is in the list twice. unique drops neighbours alone, so sorting
  // comes first: b, a, b becomes a, b, b and then a, b.
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

std::map<std::string, std::string> SqliteStore::allRecords() {
  std::map<std::string, std::string> records;
  try {
    auto& statement = statements_->listRecords;
    auto use = statement.use();
    while (statement.next("reading every record"))
      records.emplace(statement.columnBytes(0), statement.columnBytes(1));
  } catch (const SqliteError& failure) {
    report(failure.what());
  }
  // Pending texts go in last and replace the stored ones of the same key.
  for (const auto& [key, json] : dirty_)
    records.insert_or_assign(key, json);
  return records;
}

std::map<std::string, int> SqliteStore::allPreferences() {
  std::map<std::string, int> preferences;
  try {
    auto& statement = statements_->listPreferences;
    auto use = statement.use();
    while (statement.next("reading every preference")) {
      const std::int64_t value = statement.columnInt(1);
      // A value outside the range of int is left out without a log line, whereas getInt reports
      // it.
      if (std::in_range<int>(value))
        preferences.emplace(statement.columnBytes(0), static_cast<int>(value));
    }
  } catch (const SqliteError& failure) {
    report(failure.what());
  }
  return preferences;
}

// Clearing and refilling share one transaction, so a failure brings back the old rows. Unlike
// commit it rethrows, and dirty_ is untouched until COMMIT succeeds, so pending writes survive a
// failed replacement. The quarantine table is not changed.
void SqliteStore::replaceAll(const std::map<std::string, std::string>& records,
                             const std::map<std::string, int>& preferences) {
  auto& statements = *statements_;
  try {
    {
      auto use = statements.begin.use();
      statements.begin.run("starting a transaction");
    }
    {
      auto use = statements.clearRecords.use();
      statements.clearRecords.run("removing every record");
    }
    {
      auto use = statements.clearPreferences.use();
      statements.clearPreferences.run("removing every preference");
    }
    for (const auto& [key, json] : records) {
      auto use = statements.saveRecord.use();
      statements.saveRecord.bindText(1, key);
      statements.saveRecord.bindText(2, json);
      statements.saveRecord.run("saving record " + key);
    }
    for (const auto& [key, value] : preferences) {
      auto use = statements.savePreference.use();
      statements.savePreference.bindText(1, key);
      statements.savePreference.bindInt(2, value);
      statements.savePreference.run("saving preference " + key);
    }
    auto use = statements.commit.use();
    statements.commit.run("committing the replaced save");
  } catch (const SqliteError&) {
    rollbackQuietly();
    throw;
  }
  // These writes belong to the replaced save; if kept, the next commit would put them over the new
  // records.
  dirty_.clear();
  syncToDisk();
}

void SqliteStore::backUpTo(const fs::path& target) {
  commit();
  if (!dirty_.empty()) {
    throw SqliteError(fmt::format("save file {}: unsaved records could not be committed for "
                                  "the backup to {}",
                                  file_.string(), target.string()),
                      SQLITE_IOERR);
  }
  const fs::path partial = withSuffix(target, kPartialSuffix);
  std::error_code error;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
  // Made here as a new regular file, so the copy never writes through a link left in its place.
  std::string problem;
  const int made = engine::SafeFile::createNew(partial, problem);
  if (made < 0) {
    throw SqliteError(fmt::format("save file {}: backing up: {}", file_.string(), problem),
                      SQLITE_CANTOPEN);
  }
  ::close(made);
  try {
    SqliteConnection copy(partial);
    // No journal: a copy cut short is never renamed, and the next start removes it.
    copy.execute("PRAGMA journal_mode = OFF", "choosing no journal for the backup");
    SqliteBackup::copy(*connection_, copy);
  } catch (const SqliteError&) {
    fs::remove(partial, error);
    throw;
  }
  if (!engine::SafeFile::replace(partial, target, problem)) {
    throw SqliteError(
        fmt::format("save file {}: naming the backup failed: {}", file_.string(), problem),
        SQLITE_CANTOPEN);
  }
}

void SqliteStore::restoreFrom(const fs::path& source) {
  // SqliteConnection creates a missing file, so the path is tested before it is opened.
  if (!fs::is_regular_file(source)) {
    throw SqliteError(fmt::format("save file {}: no such file", source.string()), SQLITE_CANTOPEN);
  }
  SqliteConnection from(source);
  // This must precede the copy, which replaces the whole live database, preferences and quarantine
  // included.
  SqliteBackup::checkIsSave(from);
  SqliteBackup::copy(from, *connection_);
  // Writes pending from before the restore would otherwise overwrite restored records at the next
  // commit.
  dirty_.clear();
  syncToDisk();
}

// Gives "ok" for a sound file, otherwise the problems found or the text of the failure, so callers
// compare with "ok".
std::string SqliteStore::checkIntegrity() {
  try {
    return connection_->queryText("PRAGMA integrity_check", "checking integrity");
  } catch (const SqliteError& failure) {
    return failure.what();
  }
}

// A preference whose value does not fit int counts as absent, as does one that cannot be read.
bool SqliteStore::hasKey(const std::string& key) {
  return getInt(key).has_value();
}

std::optional<int> SqliteStore::getInt(const std::string& key) {
  try {
    auto& statement = statements_->readPreference;
    auto use = statement.use();
    statement.bindText(1, key);
    if (!statement.next("reading preference " + key)) return std::nullopt;
    // SQLite integers have 64 bits: 3000000000 is a valid row but exceeds a 32-bit int, so it is
    // reported and not cut down to a wrong number.
    const std::int64_t value = statement.columnInt(0);
    if (!std::in_range<int>(value)) {
      report(fmt::format("save file {}: preference {} holds {}, not an int", file_.string(), key,
                         value));
      return std::nullopt;
    }
    return static_cast<int>(value);
  } catch (const SqliteError& failure) {
    report(failure.what());
    return std::nullopt;
  }
}

// No transaction is opened, so the statement commits by itself and the checkpoint follows. On
// failure the stored value stays and the error is logged.
void SqliteStore::setInt(const std::string& key, int value) {
  try {
    auto& statement = statements_->savePreference;
    auto use = statement.use();
    statement.bindText(1, key);
    statement.bindInt(2, value);
    statement.run("saving preference " + key);
  } catch (const SqliteError& failure) {
    report(failure.what());
    return;
  }
  syncToDisk();
}

// Deleting an absent key changes no row and is not an error.
void SqliteStore::deleteKey(const std::string& key) {
  try {
    auto& statement = statements_->deletePreference;
    auto use = statement.use();
    statement.bindText(1, key);
    statement.run("deleting preference " + key);
  } catch (const SqliteError& failure) {
    report(failure.what());
    return;
  }
  syncToDisk();
}

}  // namespace store
