#include "app/SaveTransferCommand.h"

#include <ctime>
#include <iostream>
#include <memory>

#include "platform/sdl/UserFolders.h"
#include "platform/store/SaveBackups.h"
#include "platform/store/SaveLock.h"
#include "platform/store/SaveTransfer.h"
#include "platform/store/SqliteError.h"
#include "platform/store/SqliteStore.h"
#include "shell/SavedRecords.h"

namespace app {

namespace {

int exportSave(store::SqliteStore& save, const std::filesystem::path& dataDir,
               const std::filesystem::path& file) {
  // A file of no records would replace a real save by a new game when imported.
  const std::size_t records = save.recordKeys().size();
  if (records == 0) {
    std::cerr << "xiantu: export refused: the save in " << dataDir.string()
              << " holds no records\n";
    return 1;
  }
  std::string error;
  if (!store::SaveTransfer::exportTo(save, file, error)) {
    std::cerr << "xiantu: export failed: " << error << "\n";
    return 1;
  }
  std::cout << "exported " << records << " records to " << file.string() << "\n";
  return 0;
}

int importSave(store::SqliteStore& save, const std::filesystem::path& dataDir,
               const store::SaveTransfer::Contents& contents, const std::filesystem::path& file) {
  store::SaveBackups backups(save, store::SaveBackups::folderIn(dataDir));
  std::optional<store::SaveBackups::Backup> before;
  if (!save.recordKeys().empty()) {
    before = backups.backUp(std::time(nullptr));
    if (!before) {
      std::cerr << "xiantu: import refused: the current save could not be backed up first\n";
      return 1;
    }
  }
  store::SaveTransfer::apply(save, contents);
  std::cout << "imported " << contents.records.size() << " records from " << file.string();
  if (before) std::cout << " (the save before is kept as backup " << before->id << ")";
  std::cout << "\n";
  return 0;
}

}  // namespace

int runSaveTransfer(const LaunchOptions& options) {
  const auto dataDir = options.dataDir.value_or(sdl::UserFolders::data());
  const auto saveFile = store::SqliteStore::fileIn(dataDir);
  const char* what = options.exportFile ? "export" : "import";
  // Nothing to export is told before a folder or a lock file is made for it.
  if (options.exportFile && !std::filesystem::exists(saveFile)) {
    std::cerr << "xiantu: export refused: there is no save in " << dataDir.string() << "\n";
    return 1;
  }
  // A bad import is refused before the save is even opened.
  std::optional<store::SaveTransfer::Contents> contents;
  std::string error;
  if (options.importFile) {
    contents = store::SaveTransfer::read(*options.importFile, shell::SavedRecords::problem, error);
    if (!contents) {
      std::cerr << "xiantu: import refused, the save is unchanged: " << error << "\n";
      return 2;
    }
  }
  // One save, one game: a game playing on it would write its own state over the change.
  const auto lock = store::SaveLock::acquire(saveFile, error);
  if (!lock) {
    std::cerr << "xiantu: " << what << " refused, the save is unchanged: " << error << "\n";
    return 1;
  }
  try {
    store::SqliteStore save(saveFile);
    if (options.exportFile) return exportSave(save, dataDir, *options.exportFile);
    return importSave(save, dataDir, *contents, *options.importFile);
  } catch (const store::SqliteError& failure) {
    std::cerr << "xiantu: " << failure.what() << "\n";
    return 1;
  }
}

}  // namespace app
