#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/SaveArchive.h"
#include "platform/store/SaveBackups.h"

namespace engine {
class Runtime;
}
namespace store {
class SqliteStore;
}

namespace app {

// Keeps the save safe beyond its file: a backup at each start and every hour of play, and the
// save section's restore, export and import. A restore or import runs after the frame's
// commit and the main scene is rebuilt from the new save straight after, so no system of the
// old game is left to write its state over the new save (a focus loss, a quit).
class SaveKeeper final : public engine::SaveArchive {
 public:
  static constexpr double kBackupInterval = 60 * 60;  // seconds of play

  // `runtime` gives the current engine runtime (it is rebuilt on a restart).
  SaveKeeper(store::SqliteStore& store, const std::filesystem::path& dataDir,
             std::function<engine::Runtime&()> runtime);

  // A start backs up a save that holds something (a first start has nothing to keep).
  void backUpAtStart();
  // Frame time played; backs up once an hour has passed since the last backup.
  void played(double seconds);

  store::SaveBackups& saveBackups() { return backups_; }

  // engine::SaveArchive
  std::vector<Backup> backups() override;
  engine::Subscription watchBackups(std::function<void()> changed) override;
  std::optional<std::string> backupRecord(const std::string& id, const std::string& key) override;
  bool restore(const std::string& id, std::string& error, Outcome outcome) override;
  bool exportTo(const std::string& file, std::string& error) override;
  bool importFrom(const std::string& file, std::string& error, Outcome outcome) override;
  std::string defaultTransferFile() const override;

 private:
  // The change runs at the end of the frame, then the main scene is rebuilt from the store.
  void changeSaveThenReload(std::function<bool(std::string& error)> change, Outcome outcome);
  std::optional<store::SaveBackups::Backup> backUp();
  void tellBackupsChanged();

  store::SqliteStore& store_;
  store::SaveBackups backups_;
  std::filesystem::path dataDir_;
  std::function<engine::Runtime&()> runtime_;
  double sinceBackup_ = 0;
  std::vector<std::pair<std::shared_ptr<engine::SubscriptionState>, std::function<void()>>>
      watchers_;
};

}  // namespace app
