#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace store {

class SqliteStore;

// The save's backups, one database file each, in a folder beside the save. Each backup is
// named after its local time ("save-YYYYmmdd-HHMMSS.db"); after every new one the folder
// keeps the five newest and the newest of each of the last seven days.
class SaveBackups {
 public:
  static constexpr const char* kFolderName = "backups";
  static constexpr int kRolling = 5;
  static constexpr int kDaily = 7;

  struct Backup {
    std::string id;  // the file name without its extension
    std::filesystem::path file;
    std::time_t time = 0;
  };

  SaveBackups(SqliteStore& store, std::filesystem::path folder);
  static std::filesystem::path folderIn(const std::filesystem::path& dataDir) {
    return dataDir / kFolderName;
  }

  // Backs the save up now and prunes; none with the reason logged when it fails.
  std::optional<Backup> backUp(std::time_t now);
  // Newest first.
  std::vector<Backup> list() const;
  std::optional<Backup> find(const std::string& id) const;
  // Removes what backups cut short by a kill left behind (run at a start, under the lock).
  void removeLeftovers() const;
  // Backs the current save up first, then puts the backup `id` in its place.
  // False with the reason when the backup is missing or unreadable; the save is then untouched.
  bool restore(const std::string& id, std::time_t now, std::string& error);

  // The record `key` as a backup holds it (to show what a backup contains).
  static std::optional<std::string> readRecord(const std::filesystem::path& backup,
                                               const std::string& key);
  // Which of these backups the rules keep (times newest first; indices into them).
  static std::vector<bool> kept(const std::vector<std::time_t>& newestFirst, std::time_t now);

 private:
  std::optional<Backup> backUpOnly(std::time_t now);
  void prune(std::time_t now) const;

  SqliteStore& store_;
  std::filesystem::path folder_;
};

}  // namespace store
