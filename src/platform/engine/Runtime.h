#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/OutsideWorld.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/Tweener.h"

namespace engine {

class RecordStore;
class PreferenceStore;
class SaveArchive;
class Service;
class Settings;

// What the app hands the runtime: where time comes from, where the assets and
// the records are, the outside world's services. The stores are optional; a runtime
// without them keeps nothing between runs.
struct RuntimeServices {
  Clock* clock = nullptr;
  OutsideWorld outside = {};  // none: no system that talks to the outside world may run
  std::filesystem::path assets = Resources::defaultRoot();
  AssetReader assetReader = Resources::readLocalFile;
  const AssetManifest* assetManifest = nullptr;  // read already: none, it is read from `assets`
  RecordStore* records = nullptr;
  PreferenceStore* preferences = nullptr;
  const Settings* settings = nullptr;  // none: every setting at its default
  SaveArchive* archive = nullptr;      // none: no backups, export or import
  std::uint64_t seed = 0x5eed;
};

// The engine: the loaded scene, the frame loop and the services every
// behaviour reaches through it. One runtime is current at a time; behaviours
// find it with Runtime::current().
class Runtime {
 public:
  static constexpr double kMaxFrameDelta = 0.25;  // a suspended process makes no burst of ticks

  explicit Runtime(RuntimeServices services);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  static Runtime& current();
  static Runtime* currentOrNull();

  // Scenes are built by name from registered builders.
  using SceneBuilder = std::function<void(Scene&)>;
  void registerScene(const std::string& name, SceneBuilder build);
  // Builds the scene now (creation hooks run), replacing the loaded one.
  Scene& loadSceneNow(const std::string& name);
  // Builds the scene at the start of the next frame; the old one stays until it is ready.
  void loadScene(const std::string& name);
  bool hasScene() const { return scene_ != nullptr; }
  Scene& scene() const;

  // One frame: scene start hooks, the services' answers, updates, timers, tweens, frame
  // hooks, then deferred destruction. Returns the frame's (capped) delta. A fast-forward that
  // jumps over frames where nothing happens lifts the cap for those jumps.
  double frame(double maxDelta = kMaxFrameDelta);
  // Moves game time on by `seconds` in which the caller made sure nothing is due: no timer
  // fires, no tween or animation ends, no scene, start or later action waits. Behaviours
  // update and animations move as in one long frame, without the services, the record
  // writes and the end-of-frame work of an ordinary frame. For a fast-forward between events.
  void advanceQuietly(double seconds);
  // True when a later action waits for a frame's end (advanceQuietly() would not run it).
  bool laterActionsPending() const { return !later_.empty(); }
  // A scene asked for by loadScene() is built at the start of the next frame.
  bool sceneLoadPending() const { return !pendingScene_.empty(); }
  // Calls every live behaviour's focus hook.
  void setFocus(bool hasFocus);

  // Game time: the sum of capped frame deltas.
  double time() const { return time_; }
  double deltaTime() const { return deltaTime_; }
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }
  std::uint64_t frameCount() const { return frameCount_; }

  // Searches the loaded scene and the one being built.
  template <class T>
  T* FindBehaviour() const {
    if (T* found = building_ ? building_->FindBehaviour<T>() : nullptr) return found;
    return scene_ ? scene_->FindBehaviour<T>() : nullptr;
  }
  // The scene new objects go to: the one being built, else the loaded one.
  Scene& activeScene() const { return building_ ? *building_ : scene(); }

  Scheduler& scheduler() { return scheduler_; }
  Tweener& tweens() { return tweens_; }
  Random& random() { return random_; }
  const Resources& resources() const { return resources_; }
  Clock& clock() { return *services_.clock; }
  RecordStore* records() const { return services_.records; }
  PreferenceStore* preferences() const { return services_.preferences; }
  SaveArchive* archive() const { return services_.archive; }
  const Settings& settings() const;
  const OutsideWorld& outside() const { return services_.outside; }

  // Runs every frame after the timers and tweens (the UI root's animations).
  void addFrameHook(std::function<void(double delta)> hook);
  // Runs at the end of every frame before deferred destruction (the record commit).
  void addEndOfFrameHook(std::function<void()> hook);
  // A system's record changed: `write` puts it into the record store at the end of this
  // frame, before the end-of-frame hooks, so one commit holds every record an exchange
  // touched. Skipped when `owner` has gone by then.
  void writeRecordBeforeCommit(LifetimeToken owner, std::function<void()> write);
  // Runs the pending record writes now (before a flush between frames).
  void writeChangedRecords();
  // While deferred, changed records wait for the owner's writeChangedRecords() before its
  // commit instead of being written at every frame's end (a fast-forward commits seldom:
  // a record changed at every fight is then written once a commit, not once a fight).
  void setRecordWritesDeferred(bool deferred) { recordWritesDeferred_ = deferred; }
  // Runs once at the next safe point (end of this frame).
  void runLater(std::function<void()> action);

  // The outside world's services: each is polled once a frame, after the scene start hooks
  // and before the updates. The owner removes its service before destroying it.
  void addService(Service& service);
  void removeService(Service& service);
  // Waits until every service has its answers queued (the scripted driver, before a frame);
  // false when one did not answer within `timeout`.
  bool waitForServices(std::chrono::milliseconds timeout);
  static constexpr std::chrono::milliseconds kServiceWait{10'000};

  // Opens a web address in the system browser. The front end that can do so sets the
  // opener (true when the browser took it); without one (headless) the address is logged.
  using UrlOpener = std::function<bool(const std::string& url)>;
  void setUrlOpener(UrlOpener opener) { urlOpener_ = std::move(opener); }
  void openUrl(const std::string& url);

  // The scene's background music, on at every start. The front end that plays it sets the
  // switch (called at once with the current state); headless the state is only kept.
  using MusicSwitch = std::function<void(bool enabled)>;
  void setMusicSwitch(MusicSwitch musicSwitch);
  void setMusicEnabled(bool enabled);
  bool musicEnabled() const { return musicEnabled_; }

 private:
  void pollServices();
  // The part of a frame that moves game time on: updates, timers, tweens, frame hooks.
  void updateAndAnimate();
  void replaceScene(std::unique_ptr<Scene> next);

  RuntimeServices services_;
  Resources resources_;
  Scheduler scheduler_;
  Tweener tweens_;
  Random random_;
  std::map<std::string, SceneBuilder> builders_;
  std::unique_ptr<Scene> scene_;
  Scene* building_ = nullptr;
  std::string pendingScene_;
  std::vector<std::function<void(double)>> frameHooks_;
  std::vector<std::function<void()>> endOfFrameHooks_;
  std::vector<std::pair<LifetimeToken, std::function<void()>>> recordWrites_;
  std::vector<std::function<void()>> later_;
  bool recordWritesDeferred_ = false;
  std::vector<Service*> outsideServices_;
  std::vector<Service*> polling_;  // the copy a frame polls from, kept to allocate nothing
  UrlOpener urlOpener_;
  MusicSwitch musicSwitch_;
  bool musicEnabled_ = true;
  Runtime* previous_ = nullptr;
  double lastClock_ = 0;
  double time_ = 0;
  double deltaTime_ = 0;
  double unscaledDeltaTime_ = 0;
  std::uint64_t frameCount_ = 0;
};

}  // namespace engine
