#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/LaunchOptions.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Settings.h"

namespace store {
class SaveLock;
class SqliteStore;
}  // namespace store
namespace ui {
class Root;
}

namespace app {

// One run of the game: settings, the save store, the clock and the engine
// runtime with the game's scenes. A restart tears the runtime down and builds
// it again from the store, as a relaunch would.
class GameSession {
 public:
  // The session, or none with the reason; `status` gets the exit status for it
  // (2 for bad settings or a bad package, 1 for a save that cannot be used).
  static std::unique_ptr<GameSession> open(const LaunchOptions& options, std::string* error,
                                           int* status = nullptr);
  ~GameSession();

  engine::Runtime& runtime() { return *runtime_; }
  ui::Root& root() { return *root_; }
  const engine::Settings& settings() const { return settings_; }
  const LaunchOptions& options() const { return options_; }
  store::SqliteStore& store() { return *store_; }
  const std::filesystem::path& savePath() const { return savePath_; }
  // Present when the session runs on the manual clock (headless).
  engine::ManualClock* manualClock() { return manualClock_.get(); }

  // Runs frames on the manual clock for `seconds` of game time; a stop signal ends it early.
  void advance(double seconds);
  // Runs the scene's start hooks when no frame has run yet, without moving the clock.
  void startScene();
  static constexpr double kStep = 1.0 / 30;

  // Focus lost: every system saves, then the store flushes to disk.
  void loseFocus();
  void gainFocus();
  // Saves like a focus loss; the session can be dropped afterwards. False when the
  // save could not be written (then the reason is on stderr and in the log).
  bool quit();
  void restart();
  // Changes a setting while running ("key=value"); false with the reason.
  bool setSetting(const std::string& assignment, std::string& error);
  // Asked to keep the screen's size across restarts (the front end's window size in pixels).
  void setScreenSize(float width, float height);

 private:
  GameSession() = default;
  void startRuntime();
  // After each commit: a message box when writing the save starts failing.
  void tellWriteFailure();
  // Once, at start: what a damaged save lost and where it was kept.
  void tellWhatWasSetAside();
  // The scene a launch opens: the main scene headless; the start scene in the window,
  // unless the setting debug.firstScene names the main one.
  std::string firstScene() const;

  LaunchOptions options_;
  engine::Settings settings_;
  std::filesystem::path savePath_;
  std::unique_ptr<store::SaveLock> lock_;
  std::unique_ptr<store::SqliteStore> store_;
  bool toldWriteFailure_ = false;
  bool toldSetAside_ = false;
  bool toldMovedAside_ = false;
  std::size_t quarantinesTold_ = 0;
  std::unique_ptr<engine::Clock> clock_;
  std::unique_ptr<engine::ManualClock> manualClock_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<ui::Root> root_;
  float screenWidth_ = 1920, screenHeight_ = 1080;
};

// Default folders, following the XDG base directories.
std::filesystem::path defaultStateDir();

}  // namespace app
