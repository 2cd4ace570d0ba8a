#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Subscription.h"

namespace engine {

// The save beyond its one file, for the game's save section: backups to go back to and a
// text export to keep or move. Restoring or importing changes the save at the end of the frame
// and reloads the main scene from it at once; the save as it was is backed up first.
class SaveArchive {
 public:
  struct Backup {
    std::string id;
    std::string shownTime;  // local time, "YYYY-mm-dd HH:MM:SS"
  };
  // How a restore or import went, heard once it has run: false with the reason when the save
  // stayed as it was.
  using Outcome = std::function<void(bool changed, const std::string& error)>;
  // The reason an import hears when the player chose no file (a file picker closed): nothing
  // changed, and nothing went wrong.
  static constexpr const char* kNoFileChosen = "没有选择文件";

  virtual ~SaveArchive() = default;

  // Newest first.
  virtual std::vector<Backup> backups() = 0;
  // Calls `changed` after every change of the backups (one made, a restore, an import, the
  // trim removing old ones) until the subscription is disposed.
  virtual Subscription watchBackups(std::function<void()> changed) = 0;
  // A record as the backup `id` holds it (the JSON text), to show what it contains.
  virtual std::optional<std::string> backupRecord(const std::string& id,
                                                  const std::string& key) = 0;
  // False with the reason when the backup or file cannot be used; nothing changes then.
  // Otherwise the change runs at the end of the frame and `outcome` hears how it went.
  virtual bool restore(const std::string& id, std::string& error, Outcome outcome = {}) = 0;
  virtual bool exportTo(const std::string& file, std::string& error) = 0;
  virtual bool importFrom(const std::string& file, std::string& error, Outcome outcome = {}) = 0;
  // Where export and import look unless the player names another file.
  virtual std::string defaultTransferFile() const = 0;
  // Whether the player names that file; false where the build's own way names it (a page's
  // download and file picker), and the save section asks for no name.
  virtual bool playerNamesTransferFile() const { return true; }
};

}  // namespace engine
