#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// The save beyond its one file, for the game's save section: backups to go back to and a
// text export to keep or move. Restoring or importing reloads the main scene from the new save
// at the end of the frame; the save as it was is backed up first.
class SaveArchive {
 public:
  struct Backup {
    std::string id;
    std::string shownTime;  // local time, "YYYY-mm-dd HH:MM"
  };

  virtual ~SaveArchive() = default;

  // Newest first.
  virtual std::vector<Backup> backups() = 0;
  // A record as the backup `id` holds it (the JSON text), to show what it contains.
  virtual std::optional<std::string> backupRecord(const std::string& id,
                                                  const std::string& key) = 0;
  // False with the reason when the backup or file cannot be used; nothing changes then.
  virtual bool restore(const std::string& id, std::string& error) = 0;
  virtual bool exportTo(const std::string& file, std::string& error) = 0;
  virtual bool importFrom(const std::string& file, std::string& error) = 0;
  // Where export and import look unless the player names another file.
  virtual std::string defaultTransferFile() const = 0;
};

}  // namespace engine
