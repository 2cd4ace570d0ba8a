#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/PreferenceStore.h"
#include "platform/engine/RecordStore.h"

namespace store {

class SqliteConnection;

// The game's save file: records (JSON text under their keys), preferences
// (integers) and quarantined records, all in one SQLite database.
//
// Records are buffered: write() keeps the text in memory (reads see it at
// once), commit() writes everything dirty in one transaction, flush() commits
// and syncs. The journal is a write-ahead log with synchronous=NORMAL: a
// committed transaction survives a killed process; flush() also checkpoints,
// which syncs the log, so a flushed state survives a power cut as well.
// Preferences are committed and synced one by one.
//
// A file that is not a readable database (an empty one, one whose header says it may only
// be read) is moved aside to "<name>.corrupt-<YYYYmmdd-HHMMSS>" (its -wal log beside it),
// logged, and replaced by a fresh one that gets every record, preference and quarantined
// record still readable from it, through SQLite or else from its pages. A database of
// another program (other tables) is refused before anything in it changes. An operation
// that fails later is logged with the file and the operation; unsaved records stay dirty
// and are retried by the next commit, and writeFailure() says why until a commit works
// again. A file moved, deleted or replaced while the store is open is noticed at the next
// commit, which writes everything into a new file at the save's place. Only a file that
// cannot be opened at all, or is no save of this game, throws (SqliteError).
class SqliteStore final : public engine::RecordStore, public engine::PreferenceStore {
 public:
  static constexpr const char* kFileName = "save.db";
  // A backup's copy while it is being written, beside the backup's name.
  static constexpr const char* kPartialSuffix = ".partial";

  static std::filesystem::path fileIn(const std::filesystem::path& dataDir) {
    return dataDir / kFileName;
  }

  // Opens or creates the file; missing folders are created.
  explicit SqliteStore(std::filesystem::path file);
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;
  ~SqliteStore() override;  // flushes

  // engine::RecordStore
  bool contains(const std::string& key) override;
  std::optional<std::string> read(const std::string& key) override;
  void write(const std::string& key, const std::string& json) override;
  void quarantine(const std::string& key, const std::string& reason) override;
  void commit() override;
  void flush() override;

  // engine::PreferenceStore
  using engine::PreferenceStore::getInt;
  bool hasKey(const std::string& key) override;
  std::optional<int> getInt(const std::string& key) override;
  void setInt(const std::string& key, int value) override;
  void deleteKey(const std::string& key) override;

  // A record taken out of play, with the bytes exactly as they were stored.
  struct QuarantinedRecord {
    std::string key;
    std::string bytes;
    std::string reason;
    std::string time;  // UTC, "YYYY-mm-ddTHH:MM:SSZ"
  };
  // Oldest first.
  std::vector<QuarantinedRecord> quarantined();

  // Keys of all records, unsaved ones included, sorted.
  std::vector<std::string> recordKeys();

  // Every stored record and preference, unsaved records included.
  std::map<std::string, std::string> allRecords();
  std::map<std::string, int> allPreferences();
  // Replaces every record and preference in one transaction (the quarantine stays) and syncs.
  // Throws SqliteError and changes nothing when it fails.
  void replaceAll(const std::map<std::string, std::string>& records,
                  const std::map<std::string, int>& preferences);

  // Copies the whole database into `target` with SQLite's online backup, after committing
  // what is unsaved; a half-written copy never takes the target's name. Throws SqliteError.
  void backUpTo(const std::filesystem::path& target);
  // Replaces the whole database by the save in `source`, read through the same backup API;
  // unsaved records are dropped. A source that is not a save throws and changes nothing.
  void restoreFrom(const std::filesystem::path& source);

  // SQLite's integrity check: "ok", or the problems found, one a line.
  std::string checkIntegrity();

  struct Stats {
    std::uint64_t transactions = 0;    // record commits that wrote something
    std::uint64_t recordsWritten = 0;  // rows written by them
  };
  const Stats& stats() const { return stats_; }
  std::size_t dirtyCount() const { return dirty_.size(); }

  const std::filesystem::path& file() const { return file_; }
  // Where an unreadable file found at opening was moved, if one was.
  const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }
  // That file was empty (0 bytes): nothing was in it to read back.
  bool movedAsideEmpty() const { return movedAsideEmpty_; }
  // The records read back from that file into the fresh one, sorted.
  const std::vector<std::string>& salvagedKeys() const { return salvagedKeys_; }
  // Keys put in quarantine since the store was opened, in order.
  const std::vector<std::string>& quarantinedThisRun() const { return quarantinedThisRun_; }

  // Why the last commit or sync failed; empty while writing works.
  const std::string& writeFailure() const { return writeFailure_; }
  // It failed for want of disk space.
  bool writeFailureDiskFull() const { return writeFailureDiskFull_; }

  // Called before a new file is made at the save's place, when the open one was moved,
  // deleted or replaced (to take the save's lock there); false with the reason stops it.
  void setBeforeNewFile(std::function<bool(std::string& error)> hook) {
    beforeNewFile_ = std::move(hook);
  }
  // How often the file was found gone and the save written anew at its place.
  int timesWrittenAnew() const { return timesWrittenAnew_; }
  // The record as the file holds it (committed), without writes still waiting.
  std::optional<std::string> committedText(const std::string& key) { return readStored(key); }

 private:
  struct Statements;

  void open();
  void checkSchema();
  void close();
  void moveAside(const std::string& reason);
  void restoreSalvage();
  void restoreQuarantine(const std::vector<QuarantinedRecord>& records);
  bool fileReplaced() const;
  bool writeAnew();
  void failWrite(const std::string& failure, bool diskFull);
  std::optional<std::string> readStored(const std::string& key);
  void syncToDisk();
  void rollbackQuietly();
  void report(const std::string& failure);
  void recovered();

  std::filesystem::path file_;
  std::unique_ptr<SqliteConnection> connection_;
  std::unique_ptr<Statements> statements_;
  std::unordered_map<std::string, std::string> dirty_;
  Stats stats_;
  std::optional<std::filesystem::path> movedAside_;
  std::vector<std::string> salvagedKeys_;
  std::vector<std::string> quarantinedThisRun_;
  std::string lastReported_;
  std::string writeFailure_;
  bool writeFailureDiskFull_ = false;
  bool movedAsideEmpty_ = false;
  // The file's device and inode as opened: another at its path means it was replaced.
  std::optional<std::pair<std::uint64_t, std::uint64_t>> identity_;
  std::function<bool(std::string& error)> beforeNewFile_;
  int timesWrittenAnew_ = 0;
};

}  // namespace store
