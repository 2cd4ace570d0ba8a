#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/LaunchOptions.h"
#include "app/NativeOutsideWorld.h"
#include "platform/engine/Clock.h"
#include "platform/engine/OutsideWorld.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Settings.h"
#include "platform/ui/ObjectFactory.h"
#include "platform/ui/PackageRegistry.h"

namespace store {
class SaveLock;
class SqliteStore;
}  // namespace store
namespace ui {
class Root;
}

namespace app {

class SaveKeeper;

// One run of the game: settings, the save store, the clock and the engine
// runtime with the game's scenes. A restart tears the runtime down and builds
// it again from the store, as a relaunch would.
class GameSession {
 public:
  // The session, or none with the reason; `status` gets the exit status for it
  // (2 for bad settings or a bad package, 1 for a save that cannot be used), `saveInUse`
  // whether another copy of the game is playing on the save. `outside`: the services of
  // the outside world this build talks to.
  static std::unique_ptr<GameSession> open(const LaunchOptions& options, std::string* error,
                                           int* status = nullptr, bool* saveInUse = nullptr,
                                           engine::OutsideWorld outside = nativeOutsideWorld());
  ~GameSession();

  engine::Runtime& runtime() { return *runtime_; }
  ui::Root& root() { return *root_; }
  const engine::Settings& settings() const { return settings_; }
  const LaunchOptions& options() const { return options_; }
  store::SqliteStore& store() { return *store_; }
  const std::filesystem::path& savePath() const { return savePath_; }
  SaveKeeper& saveKeeper() { return *keeper_; }
  // Present when the session runs on the manual clock (headless).
  engine::ManualClock* manualClock() { return manualClock_.get(); }

  // Runs frames on the manual clock for `seconds` of game time; a stop signal ends it early.
  // Before each frame it waits for the answers the services owe (ad network, network time,
  // login).
  void advance(double seconds);
  // Runs the scene's start hooks when no frame has run yet, without moving the clock.
  void startScene();
  static constexpr double kStep = 1.0 / 30;

  // The fast simulation's frame: a power-of-two fraction of a second, so game time adds
  // up exactly however many frames are taken at once.
  static constexpr double kSimulationStep = 1.0 / 32;
  enum class Stepping { FrameByFrame, FastForward };
  // Runs `seconds` of game time in frames of kSimulationStep. Fast-forward jumps over the
  // frames where no timer, tween or animation calls back into the game, straight to the
  // frame before the next one (taken as an ordinary frame), with the same outcome as
  // frame by frame; per-frame hooks see the jumps as long frames. Returns frames run.
  std::uint64_t simulate(double seconds, Stepping stepping);
  // A player glancing at the running game: `act` runs after every `every` seconds of game
  // time (rounded to whole frames), once the frame ending there has run.
  // `readsScreen`: false for a player who acts through the game's own calls and reads
  // nothing of what shows (lists, bars and animations then stay put off while it acts).
  struct Look {
    double every = 1;
    std::function<void()> act;
    bool readsScreen = true;
  };
  // As simulate(), stopping to look; a quiet span never jumps over a look.
  std::uint64_t simulate(double seconds, Stepping stepping, const Look& look);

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
  // Frames (at most `most`) that can be taken at once: nothing calls back into the game
  // before the last of them has passed.
  std::uint64_t quietFrames(std::uint64_t most) const;
  // Every answer the outside world owes is in before the next frame (logged when one is late).
  void waitForServices();
  // After each commit: a message box when writing the save starts failing.
  // Writes the changed records and commits them; tells the player what failed or was set aside.
  void commit();
  void tellWriteFailure();
  // Once, at start: what a damaged save lost and where it was kept.
  void tellWhatWasSetAside();
  // The scene a launch opens: the main scene headless; the start scene in the window,
  // unless the setting debug.firstScene names the main one.
  std::string firstScene() const;

  LaunchOptions options_;
  engine::OutsideWorld outside_;
  engine::Settings settings_;
  std::optional<engine::Resources> assets_;  // the game's assets, listed once at the start
  // The UI package as checked at the start; every UI root of the session shares it.
  ui::ObjectFactory packageFactory_;
  std::unique_ptr<ui::PackageRegistry> packages_;
  std::filesystem::path savePath_;
  std::unique_ptr<store::SaveLock> lock_;
  std::unique_ptr<store::SqliteStore> store_;
  std::unique_ptr<SaveKeeper> keeper_;
  std::unique_ptr<engine::SaveArchive> archive_;  // the build's own around the keeper, if any
  bool toldWriteFailure_ = false;
  bool toldSetAside_ = false;
  bool toldMovedAside_ = false;
  std::size_t quarantinesTold_ = 0;
  int writesAnewTold_ = 0;
  std::unique_ptr<engine::Clock> clock_;
  std::unique_ptr<engine::ManualClock> manualClock_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<ui::Root> root_;
  float screenWidth_ = 1280, screenHeight_ = 720;  // pixels; screenshots are this size
  // Game seconds between record commits while fast-forwarding (quitting flushes them all):
  // a simulated day writes 144 times, and a stop loses at most ten minutes of it.
  static constexpr double kSimulationCommitEvery = 600;
  bool simulating_ = false;
  double nextSimulationCommit_ = 0;
  double playedUntil_ = 0;  // game time the backups' play clock has counted
};

}  // namespace app
