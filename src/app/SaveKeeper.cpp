#include "app/SaveKeeper.h"

#include <ctime>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "platform/engine/DebugLog.h"
#include "platform/engine/Runtime.h"
#include "platform/store/SaveTransfer.h"
#include "platform/store/SqliteError.h"
#include "platform/store/SqliteStore.h"
#include "shell/GameScenes.h"
#include "shell/SavedRecords.h"

namespace app {

SaveKeeper::SaveKeeper(store::SqliteStore& store, const std::filesystem::path& dataDir,
                       std::function<engine::Runtime&()> runtime)
    : store_(store),
      backups_(store, store::SaveBackups::folderIn(dataDir)),
      dataDir_(dataDir),
      runtime_(std::move(runtime)) {}

void SaveKeeper::backUpAtStart() {
  backups_.removeLeftovers();
  if (store_.recordKeys().empty()) return;
  backUp();
}

void SaveKeeper::played(double seconds) {
  sinceBackup_ += seconds;
  if (sinceBackup_ < kBackupInterval) return;
  sinceBackup_ = 0;
  backUp();
}

std::optional<store::SaveBackups::Backup> SaveKeeper::backUp() {
  auto made = backups_.backUp(std::time(nullptr));
  tellBackupsChanged();  // a new one, and the trim may have removed old ones
  return made;
}

engine::Subscription SaveKeeper::watchBackups(std::function<void()> changed) {
  auto state = std::make_shared<engine::SubscriptionState>();
  std::erase_if(watchers_, [](const auto& watcher) { return watcher.first->ended; });
  watchers_.emplace_back(state, std::move(changed));
  return engine::Subscription(state);
}

void SaveKeeper::tellBackupsChanged() {
  // A watcher may dispose of itself or another while it is told.
  const auto told = watchers_;
  for (const auto& [state, changed] : told)
    if (!state->ended) changed();
}

std::vector<engine::SaveArchive::Backup> SaveKeeper::backups() {
  std::vector<Backup> shown;
  for (const auto& backup : backups_.list()) {
    shown.push_back({backup.id, fmt::format("{:%Y-%m-%d %H:%M:%S}", fmt::localtime(backup.time))});
  }
  return shown;
}

std::optional<std::string> SaveKeeper::backupRecord(const std::string& id, const std::string& key) {
  const auto backup = backups_.find(id);
  if (!backup) return std::nullopt;
  return store::SaveBackups::readRecord(backup->file, key);
}

bool SaveKeeper::restore(const std::string& id, std::string& error, Outcome outcome) {
  if (!backups_.find(id)) {
    error = "no backup named " + id;
    return false;
  }
  changeSaveThenReload(
      [this, id](std::string& failure) {
        const bool restored = backups_.restore(id, std::time(nullptr), failure);
        tellBackupsChanged();  // the save before was backed up, even when the restore failed
        return restored;
      },
      std::move(outcome));
  return true;
}

bool SaveKeeper::exportTo(const std::string& file, std::string& error) {
  // Brings the store up to date with the running game before it is read.
  runtime_().writeChangedRecords();
  return store::SaveTransfer::exportTo(store_, file, error);
}

bool SaveKeeper::importFrom(const std::string& file, std::string& error, Outcome outcome) {
  auto contents = store::SaveTransfer::read(file, shell::SavedRecords::problem, error);
  if (!contents) return false;
  changeSaveThenReload(
      [this, contents = std::move(*contents)](std::string& failure) {
        if (!backUp()) {
          failure = "the current save could not be backed up first (see the log)";
          return false;
        }
        try {
          store::SaveTransfer::apply(store_, contents);
        } catch (const store::SqliteError& problem) {
          failure = problem.what();
          return false;
        }
        return true;
      },
      std::move(outcome));
  return true;
}

std::string SaveKeeper::defaultTransferFile() const {
  return (dataDir_ / "xiantu-save.json").string();
}

void SaveKeeper::changeSaveThenReload(std::function<bool(std::string& error)> change,
                                      Outcome outcome) {
  engine::Runtime& runtime = runtime_();
  runtime.runLater([&runtime, change = std::move(change), outcome = std::move(outcome)] {
    std::string error;
    const bool changed = change(error);
    if (!changed) {
      engine::log().error("changing the save failed, it stays as it was: {}", error);
    } else {
      // Built now, not at the next frame: until then a focus loss or a quit would have the
      // old game's systems save their state over the new save.
      runtime.loadSceneNow(shell::kMainScene);
    }
    if (outcome) outcome(changed, error);
  });
}

}  // namespace app
