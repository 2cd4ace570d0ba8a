/*
 * Exports or imports the save from the command line, working on the store directly with no game
 * running. An import file is read first, then the store is opened, the current save backed up and
 * the contents applied. Status 2 means the import file was refused, 1 that the export, the backup
 * or the database failed.
 */
#include <ctime>
#include <iostream>

#include "app/HeadlessSimulation.h"
#include "platform/sdl/UserFolders.h"
#include "platform/store/SaveBackups.h"
#include "platform/store/SaveTransfer.h"
#include "platform/store/SqliteError.h"
#include "platform/store/SqliteStore.h"

namespace app {

int runSaveTransfer(const LaunchOptions& options) {
  const auto dataDir = options.dataDir.value_or(sdl::UserFolders::data());
  // A bad import is refused before the save is even opened.
  std::optional<store::SaveTransfer::Contents> contents;
  std::string error;
  if (options.importFile) {
    contents = store::SaveTransfer::read(*options.importFile, error);
    if (!contents) {
      std::cerr << "xiantu: import refused, the save is unchanged: " << error << "\n";
      return 2;
    }
  }
  try {
    store::SqliteStore save(store::SqliteStore::fileIn(dataDir));
    // Export is looked at first: with both files set, the import file must still be readable, but
    // nothing is imported.
    if (options.exportFile) {
      if (!store::SaveTransfer::exportTo(save, *options.exportFile, error)) {
        std::cerr << "xiantu: export failed: " << error << "\n";
        return 1;
      }
      std::cout << "exported " << save.recordKeys().size() << " records to "
                << options.exportFile->string() << "\n";
      return 0;
    }
    store::SaveBackups backups(save, store::SaveBackups::folderIn(dataDir));
    std::optional<store::SaveBackups::Backup> before;
    // An empty save has nothing to keep, so `before` stays empty and the closing message names no
    // backup.
    if (!save.recordKeys().empty()) {
      before = backups.backUp(std::time(nullptr));
      if (!before) {
        std::cerr << "xiantu: import refused: the current save could not be backed up first\n";
        return 1;
      }
    }
    store::SaveTransfer::apply(save, *contents);
    std::cout << "imported " << contents->records.size() << " records from "
              << options.importFile->string();
    if (before) std::cout << " (the save before is kept as backup " << before->id << ")";
    std::cout << "\n";
    return 0;
  } catch (const store::SqliteError& failure) {
    std::cerr << "xiantu: " << failure.what() << "\n";
    return 1;
  }
}

}  // namespace app
