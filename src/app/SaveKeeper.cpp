#include "app/SaveKeeper.h"

#include <ctime>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "platform/engine/DebugLog.h"
#include "platform/engine/Runtime.h"
#include "platform/store/SaveTransfer.h"
#include "platform/store/SqliteError.h"
#include "platform/store/SqliteStore.h"
#include "shell/Scenes.h"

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
  backups_.backUp(std::time(nullptr));
}

void SaveKeeper::played(double seconds) {
  sinceBackup_ += seconds;
  if (sinceBackup_ < kBackupInterval) return;
  sinceBackup_ = 0;
  backups_.backUp(std::time(nullptr));
}

std::vector<engine::SaveArchive::Backup> SaveKeeper::backups() {
  std::vector<Backup> shown;
  for (const auto& backup : backups_.list()) {
    shown.push_back({backup.id, fmt::format("{:%Y-%m-%d %H:%M}", fmt::localtime(backup.time))});
  }
  return shown;
}

std::optional<std::string> SaveKeeper::backupRecord(const std::string& id, const std::string& key) {
  const auto backup = backups_.find(id);
  if (!backup) return std::nullopt;
  return store::SaveBackups::readRecord(backup->file, key);
}

bool SaveKeeper::restore(const std::string& id, std::string& error) {
  if (!backups_.find(id)) {
    error = "no backup named " + id;
    return false;
  }
  changeSaveThenReload([this, id](std::string& failure) {
    return backups_.restore(id, std::time(nullptr), failure);
  });
  return true;
}

bool SaveKeeper::exportTo(const std::string& file, std::string& error) {
  runtime_().writeChangedRecords();
  return store::SaveTransfer::exportTo(store_, file, error);
}

bool SaveKeeper::importFrom(const std::string& file, std::string& error) {
  auto contents = store::SaveTransfer::read(file, error);
  if (!contents) return false;
  changeSaveThenReload([this, contents = std::move(*contents)](std::string& failure) {
    if (!backups_.backUp(std::time(nullptr))) {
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
  });
  return true;
}

std::string SaveKeeper::defaultTransferFile() const {
  return (dataDir_ / "xiantu-save.json").string();
}

void SaveKeeper::changeSaveThenReload(std::function<bool(std::string& error)> change) {
  engine::Runtime& runtime = runtime_();
  runtime.runLater([&runtime, change = std::move(change)] {
    std::string error;
    if (!change(error)) {
      engine::log().error("changing the save failed, it stays as it was: {}", error);
      return;
    }
    runtime.loadScene(shell::kMainScene);
  });
}

}  // namespace app
