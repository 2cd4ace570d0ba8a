#pragma once

#include <string>
#include <vector>

#include "platform/engine/SaveArchive.h"

namespace app {

// The save section's archive in the page: an export is offered as a download named after the
// file the player gave (or xiantu-save.json), and an import asks for a file with the
// browser's file picker; the game's own archive (`kept`) writes and reads the file, so an
// import is checked, backed up first and loaded as on the desktop. Backups and restores are
// the game's own.
class BrowserSaveArchive final : public engine::SaveArchive {
 public:
  explicit BrowserSaveArchive(engine::SaveArchive& kept) : kept_(kept) {}

  // The page has put the file the player picked at `file`: the import asked for runs on it.
  // Empty: the picker was closed without a file, and the import changes nothing.
  void picked(const std::string& file);

  std::vector<Backup> backups() override { return kept_.backups(); }
  engine::Subscription watchBackups(std::function<void()> changed) override {
    return kept_.watchBackups(std::move(changed));
  }
  std::optional<std::string> backupRecord(const std::string& id, const std::string& key) override {
    return kept_.backupRecord(id, key);
  }
  bool restore(const std::string& id, std::string& error, Outcome outcome) override {
    return kept_.restore(id, error, std::move(outcome));
  }
  bool exportTo(const std::string& file, std::string& error) override;
  // Opens the picker; `outcome` hears how the import went once a file was picked, or that
  // nothing changed when the picker was closed without one.
  bool importFrom(const std::string& file, std::string& error, Outcome outcome) override;
  std::string defaultTransferFile() const override { return "xiantu-save.json"; }
  bool playerNamesTransferFile() const override { return false; }

 private:
  engine::SaveArchive& kept_;
  Outcome importOutcome_;  // of the import waiting for the player's file
};

}  // namespace app
