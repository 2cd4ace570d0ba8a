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

struct NamedTime {
  std::time_t time = 0;
  int sequence = 1;  // the n of "-n": later backups of the same second count up
};

// "save-YYYYmmdd-HHMMSS[-n]" back to its local time and place in that second; none for a
// file of another kind.
std::optional<NamedTime> timeOf(const std::string& id) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, consumed = 0;
  if (std::sscanf(id.c_str(), "save-%4d%2d%2d-%2d%2d%2d%n", &year, &month, &day, &hour, &minute,
                  &second, &consumed) != 6) {
    return std::nullopt;
  }
  NamedTime named;
  const std::string rest = id.substr(static_cast<std::size_t>(consumed));
  if (!rest.empty()) {
    int sequence = 0, tail = 0;
    if (std::sscanf(rest.c_str(), "-%9d%n", &sequence, &tail) != 1 ||
        tail != static_cast<int>(rest.size()) || sequence < 2) {
      return std::nullopt;
    }
    named.sequence = sequence;
  }
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  const std::time_t time = std::mktime(&local);
  if (time == -1) return std::nullopt;
  named.time = time;
  return named;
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
  const std::string stamp = kPrefix + fmt::format("{:%Y%m%d-%H%M%S}", fmt::localtime(now));
  // Two backups in one second (a start right after a restore, a clock that stands still)
  // keep both, the later counting on from the latest of that second, pruned or not.
  int latest = 0;
  for (const Backup& backup : list()) {
    if (backup.id.rfind(stamp, 0) == 0) latest = std::max(latest, timeOf(backup.id)->sequence);
  }
  const std::string id = latest == 0 ? stamp : fmt::format("{}-{}", stamp, latest + 1);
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
  struct Found {
    Backup backup;
    int sequence;
  };
  std::vector<Found> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder_, error)) {
    if (!entry.is_regular_file() || entry.path().extension() != kExtension) continue;
    const std::string id = entry.path().stem().string();
    if (const auto named = timeOf(id))
      found.push_back({{id, entry.path(), named->time}, named->sequence});
  }
  // In the order they were made: "-10" of a second is newer than its "-2".
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.backup.time != b.backup.time ? a.backup.time > b.backup.time : a.sequence > b.sequence;
  });
  std::vector<Backup> backups;
  for (Found& each : found)
    backups.push_back(std::move(each.backup));
  return backups;
}

void SaveBackups::removeLeftovers() const {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder_, error)) {
    const std::string name = entry.path().filename().string();
    const auto partial = name.find(std::string(kExtension) + SqliteStore::kPartialSuffix);
    // Only what an interrupted backup of ours leaves: its copy and that copy's journal.
    if (partial == std::string::npos || !timeOf(name.substr(0, partial))) continue;
    const std::string rest = name.substr(partial + std::string(kExtension).size() +
                                         std::string(SqliteStore::kPartialSuffix).size());
    if (!rest.empty() && rest != "-journal" && rest != "-wal" && rest != "-shm") continue;
    std::error_code failure;
    fs::remove(entry.path(), failure);
    if (failure) {
      engine::log().warn("removing an interrupted backup {}: {}", entry.path().string(),
                         failure.message());
    } else {
      engine::log().info("removed an interrupted backup {}", entry.path().string());
    }
  }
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
