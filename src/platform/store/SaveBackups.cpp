/*
 * Copies the live save into timestamped database files, lists and restores them, and deletes those
 * the retention rule no longer covers. The file name is the only record of a backup's time:
 * backUpOnly() writes it and timeOf() reads it back for list(), so the two formats must change
 * together. SQLite failures are caught here and become an empty result or false, with the reason
 * logged or handed to the caller.
 */
#include "platform/store/SaveBackups.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "platform/engine/DebugLog.h"
#include "platform/store/SqliteBackup.h"
#include "platform/store/SqliteConnection.h"
#include "platform/store/SqliteError.h"
#include "platform/store/SqliteStatement.h"
#include "platform/store/SqliteStore.h"

namespace store {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefix = "save-";
constexpr const char* kExtension = ".db";

// "save-YYYYmmdd-HHMMSS[-n]" back to its local time; none for a file of another kind.
std::optional<std::time_t> timeOf(const std::string& id) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The widths cut the unbroken digits into fields. A suffix such as "-2" after the seconds is
  // left unread, so such a backup gets the same time as the first one of that second.
  if (std::sscanf(id.c_str(), "save-%4d%2d%2d-%2d%2d%2d", &year, &month, &day, &hour, &minute,
                  &second) != 6) {
    return std::nullopt;
  }
  std::tm local{};
  // std::tm counts years from 1900 and months from 0.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // Lets mktime work out whether daylight saving was in force, since the name does not say.
  local.tm_isdst = -1;
  const std::time_t time = std::mktime(&local);
  if (time == -1) return std::nullopt;
  return time;
}

std::string dayOf(std::time_t time) {
  return fmt::format("{:%Y%m%d}", fmt::localtime(time));
}

}  // namespace

SaveBackups::SaveBackups(SqliteStore& store, fs::path folder)
    : store_(store), folder_(std::move(folder)) {}

std::optional<SaveBackups::Backup> SaveBackups::backUp(std::time_t now) {
  auto made = backUpOnly(now);
  // Pruned only after a success, so a failed backup never costs an older one.
  if (made) prune(now);
  return made;
}

std::optional<SaveBackups::Backup> SaveBackups::backUpOnly(std::time_t now) {
  std::string id = kPrefix + fmt::format("{:%Y%m%d-%H%M%S}", fmt::localtime(now));
  // Two backups in one second (a start right after a restore) keep both.
  for (int attempt = 2; fs::exists(folder_ / (id + kExtension)); ++attempt) {
    id = kPrefix + fmt::format("{:%Y%m%d-%H%M%S}-{}", fmt::localtime(now), attempt);
  }
  const fs::path file = folder_ / (id + kExtension);
  try {
    store_.backUpTo(file);
  } catch (const SqliteError& failure) {
    engine::log().error("backing up the save failed: {}", failure.what());
    return std::nullopt;
  }
  engine::log().info("save backed up to {}", file.string());
  return Backup{id, file, now};
}

std::vector<SaveBackups::Backup> SaveBackups::list() const {
  std::vector<Backup> backups;
  std::error_code error;
  // With the error code, a folder that does not exist yet gives an empty list instead of an
  // exception.
  for (const auto& entry : fs::directory_iterator(folder_, error)) {
    if (!entry.is_regular_file() || entry.path().extension() != kExtension) continue;
    const std::string id = entry.path().stem().string();
    if (const auto time = timeOf(id)) backups.push_back({id, entry.path(), *time});
  }
  std::sort(backups.begin(), backups.end(), [](const Backup& a, const Backup& b) {
    // Within one second the id decides: a name ending in "-2" is greater than the same name
    // without it, so the later backup comes first.
    return a.time != b.time ? a.time > b.time : a.id > b.id;
  });
  return backups;
}

std::optional<SaveBackups::Backup> SaveBackups::find(const std::string& id) const {
  for (const Backup& backup : list()) {
    if (backup.id == id) return backup;
  }
  return std::nullopt;
}

bool SaveBackups::restore(const std::string& id, std::time_t now, std::string& error) {
  const auto chosen = find(id);
  if (!chosen) {
    error = "no backup named " + id;
    return false;
  }
  try {
    // Checked before anything is written, so a file that is no save leaves both the current save
    // and the folder as they were.
    SqliteConnection check(chosen->file);
    SqliteBackup::checkIsSave(check);
  } catch (const SqliteError& failure) {
    error = failure.what();
    return false;
  }
  // Pruned only afterwards: the new backup could otherwise push out the one being restored.
  if (!backUpOnly(now)) {
    error = "the current save could not be backed up first (see the log)";
    return false;
  }
  try {
    store_.restoreFrom(chosen->file);
  } catch (const SqliteError& failure) {
    error = failure.what();
    return false;
  }
  prune(now);
  engine::log().info("save restored from {}", chosen->file.string());
  return true;
}

// Opens the backup on its own connection, apart from the live store. A key that is not there and
// an SQLite error both return none; only the error is logged.
std::optional<std::string> SaveBackups::readRecord(const fs::path& backup, const std::string& key) {
  try {
    SqliteConnection connection(backup);
    SqliteStatement statement(connection, "SELECT json FROM records WHERE key = ?1");
    auto use = statement.use();
    statement.bindText(1, key);
    if (!statement.next("reading record " + key)) return std::nullopt;
    return statement.columnBytes(0);
  } catch (const SqliteError& failure) {
    engine::log().warn("reading backup {}: {}", backup.string(), failure.what());
    return std::nullopt;
  }
}

// The two rules add up: a backup stays if either wants it. With eight made today and one
// yesterday, indices 0 to 4 stay by count, 5 to 7 go because index 0 already stands for today, and
// 8 stays for yesterday. The input must be newest first, or another backup would stand for the
// day.
std::vector<bool> SaveBackups::kept(const std::vector<std::time_t>& newestFirst, std::time_t now) {
  std::vector<bool> keep(newestFirst.size(), false);
  std::set<std::string> daysKept;
  // 7 * 24 * 60 * 60 = 604800 seconds back from now, not from a midnight.
  const std::time_t weekAgo = now - static_cast<std::time_t>(kDaily) * 24 * 60 * 60;
  for (std::size_t i = 0; i < newestFirst.size(); ++i) {
    if (i < static_cast<std::size_t>(kRolling)) keep[i] = true;
    // The newest of a day stands for that day.
    if (newestFirst[i] > weekAgo && daysKept.insert(dayOf(newestFirst[i])).second) keep[i] = true;
  }
  return keep;
}

void SaveBackups::prune(std::time_t now) const {
  // The order of list() is the one kept() needs, and index i means the same backup in all three
  // vectors.
  const std::vector<Backup> backups = list();
  std::vector<std::time_t> times;
  for (const Backup& backup : backups)
    times.push_back(backup.time);
  const std::vector<bool> keep = kept(times, now);
  for (std::size_t i = 0; i < backups.size(); ++i) {
    if (keep[i]) continue;
    // A file that cannot be removed is logged and the loop goes on; the next prune meets it again.
    std::error_code error;
    fs::remove(backups[i].file, error);
    if (error)
      engine::log().warn("removing old backup {}: {}", backups[i].file.string(), error.message());
  }
}

}  // namespace store
