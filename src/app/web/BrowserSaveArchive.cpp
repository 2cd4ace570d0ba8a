#include "app/web/BrowserSaveArchive.h"

#include <emscripten.h>

#include <filesystem>
#include <system_error>

#include "platform/engine/Runtime.h"

namespace app {

namespace {

// The page's download and file picker (web/shell.js).
EM_JS(void, xiantu_offer_file, (const char* file, const char* name),
      { Module.xiantuOfferFile(UTF8ToString(file), UTF8ToString(name)); });
EM_JS(void, xiantu_pick_file, (), { Module.xiantuPickFile(); });

// Outside the save folder, which the page copies into the browser's storage.
const std::filesystem::path kHandedOver = "/tmp/xiantu-transfer";

}  // namespace

bool BrowserSaveArchive::exportTo(const std::string& file, std::string& error) {
  std::filesystem::path name = std::filesystem::path(file).filename();
  if (name.empty()) name = defaultTransferFile();
  std::error_code ignored;
  std::filesystem::create_directories(kHandedOver, ignored);
  const std::filesystem::path written = kHandedOver / name;
  if (!kept_.exportTo(written.string(), error)) return false;
  xiantu_offer_file(written.c_str(), name.c_str());  // the page removes it once offered
  return true;
}

bool BrowserSaveArchive::importFrom(const std::string&, std::string&, Outcome outcome) {
  importOutcome_ = std::move(outcome);
  xiantu_pick_file();
  return true;
}

void BrowserSaveArchive::picked(const std::string& file) {
  Outcome outcome = std::move(importOutcome_);
  importOutcome_ = {};
  std::string error;
  if (file.empty()) {
    if (outcome) outcome(false, kNoFileChosen);
    return;
  }
  if (!kept_.importFrom(file, error, outcome) && outcome) outcome(false, error);
}

}  // namespace app

// For the page (shell.js): the file the player picked for the import, written at `file`.
extern "C" EMSCRIPTEN_KEEPALIVE void xiantu_import_picked(const char* file) {
  engine::Runtime* runtime = engine::Runtime::currentOrNull();
  auto* archive = runtime ? dynamic_cast<app::BrowserSaveArchive*>(runtime->archive()) : nullptr;
  if (archive) archive->picked(file);
}
