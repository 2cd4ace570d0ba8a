#include "platform/engine/Runtime.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/engine/DebugLog.h"
#include "platform/engine/Service.h"
#include "platform/engine/Settings.h"

namespace engine {

namespace {
Runtime* gCurrent = nullptr;
}

// resources_ and random_ are built from services_, which therefore has to stay declared before
// them.
Runtime::Runtime(RuntimeServices services)
    : services_(std::move(services)),
      resources_(services_.assetManifest
                     ? Resources(services_.assets, *services_.assetManifest, services_.assetReader)
                     : Resources(services_.assets, services_.assetReader)),
      random_(services_.seed) {
  assert(services_.clock && "the runtime needs a clock");
  lastClock_ = services_.clock->now();
  previous_ = gCurrent;
  gCurrent = this;
}

Runtime::~Runtime() {
  // The scene goes while this runtime is still the current one, so OnDestroy hooks can reach it
  // through current().
  scene_.reset();
  if (gCurrent == this) gCurrent = previous_;
}

Runtime& Runtime::current() {
  assert(gCurrent && "no engine runtime is running");
  return *gCurrent;
}

Runtime* Runtime::currentOrNull() {
  return gCurrent;
}

void Runtime::registerScene(const std::string& name, SceneBuilder build) {
  builders_[name] = std::move(build);
}

Scene& Runtime::loadSceneNow(const std::string& name) {
  const auto builder = builders_.find(name);
  if (builder == builders_.end()) throw std::invalid_argument("no scene named " + name);
  auto next = std::make_unique<Scene>(*this, name);
  if (scene_) {
    // Persistent objects leave first, or the loop below would destroy them with the rest.
    scene_->handOverPersistent(*next);
    // The old scene's systems count as gone while the new ones register.
    for (auto& object : scene_->objects_)
      object->Destroy();
  }
  // While building_ is set, FindComponent() and activeScene() turn to the new scene first, so the
  // builder's objects find each other.
  building_ = next.get();
  builder->second(*next);
  building_ = nullptr;
  replaceScene(std::move(next));
  return *scene_;
}

// Of several calls before the next frame, the last registered name wins; an unknown name leaves an
// earlier request standing.
void Runtime::loadScene(const std::string& name) {
  if (!builders_.contains(name)) {
    log().error("scene {} is not registered", name);
    return;
  }
  pendingScene_ = name;
}

void Runtime::replaceScene(std::unique_ptr<Scene> next) {
  // scene_ already points at the new scene when the old one's OnDestroy hooks run.
  std::unique_ptr<Scene> old = std::move(scene_);
  scene_ = std::move(next);
  if (old) old->removeDestroyed();
}

const Settings& Runtime::settings() const {
  static const Settings defaults;
  return services_.settings ? *services_.settings : defaults;
}

Scene& Runtime::scene() const {
  assert(scene_ && "no scene is loaded");
  return *scene_;
}

double Runtime::frame(double maxDelta) {
  const double now = services_.clock->now();
  // A clock that steps back gives 0. After a 2 s pause with a cap of 0.25, unscaledDeltaTime_ is 2
  // while time_ moves on by 0.25; the other 1.75 s never reach game time.
  unscaledDeltaTime_ = std::max(0.0, now - lastClock_);
  lastClock_ = now;
  deltaTime_ = std::min(unscaledDeltaTime_, maxDelta);
  time_ += deltaTime_;
  ++frameCount_;

  if (!pendingScene_.empty()) {
    // The name is taken out before the load, so a loadScene() call made by the builder stays
    // queued for the next frame.
    const std::string name = std::exchange(pendingScene_, {});
    loadSceneNow(name);
  }
  if (scene_) {
    scene_->runPendingStarts();
  }
  pollServices();
  updateAndAnimate();
  if (!recordWritesDeferred_) writeChangedRecords();
  for (std::size_t i = 0; i < endOfFrameHooks_.size(); ++i)
    endOfFrameHooks_[i]();
  // Actions queued by these actions run at the next frame's end.
  auto later = std::exchange(later_, {});
  for (auto& action : later)
    action();
  if (scene_) scene_->removeDestroyed();
  return deltaTime_;
}

void Runtime::advanceQuietly(double seconds) {
  assert(pendingScene_.empty() && later_.empty() && (!scene_ || !scene_->hasPendingStarts()) &&
         "a quiet span has nothing waiting for a frame");
  // The clock moved on by the span too: the next frame's delta starts from here.
  lastClock_ = services_.clock->now();
  // The span is not capped: 30 s reach the components as a single update with a delta of 30,
  // counted as one frame.
  deltaTime_ = unscaledDeltaTime_ = seconds;
  time_ += seconds;
  ++frameCount_;
  updateAndAnimate();
}

void Runtime::updateAndAnimate() {
  if (scene_) scene_->updateBehaviours();
  scheduler_.advanceTo(time_);
  tweens_.advance(deltaTime_);
  for (std::size_t i = 0; i < frameHooks_.size(); ++i)
    frameHooks_[i](deltaTime_);
}

void Runtime::setFocus(bool hasFocus) {
  if (!scene_) return;
  scene_->forEachLiveBehaviour(
      [hasFocus](Behaviour& behaviour) { behaviour.OnApplicationFocus(hasFocus); });
}

void Runtime::addFrameHook(std::function<void(double)> hook) {
  frameHooks_.push_back(std::move(hook));
}

void Runtime::addEndOfFrameHook(std::function<void()> hook) {
  endOfFrameHooks_.push_back(std::move(hook));
}

void Runtime::writeRecordBeforeCommit(LifetimeToken owner, std::function<void()> write) {
  recordWrites_.emplace_back(std::move(owner), std::move(write));
}

void Runtime::writeChangedRecords() {
  // A write may mark another record (a save that stamps a time): it runs in this same pass.
  for (std::size_t i = 0; i < recordWrites_.size(); ++i) {
    // Moved out before the call: the write may append to recordWrites_, and a reallocation would
    // invalidate a reference into it.
    auto [owner, write] = std::move(recordWrites_[i]);
    if (ownerAlive(owner)) write();
  }
  recordWrites_.clear();
}

void Runtime::runLater(std::function<void()> action) {
  later_.push_back(std::move(action));
}

void Runtime::addService(Service& service) {
  assert(std::find(outsideServices_.begin(), outsideServices_.end(), &service) ==
             outsideServices_.end() &&
         "a service is added once");
  outsideServices_.push_back(&service);
}

void Runtime::removeService(Service& service) {
  std::erase(outsideServices_, &service);
}

void Runtime::pollServices() {
  // An answer may add or remove a service: poll those still here from a copy.
  polling_.assign(outsideServices_.begin(), outsideServices_.end());
  for (Service* service : polling_) {
    // A service removed during an earlier poll may be destroyed already, so its address is
    // compared before it is touched. One added meanwhile waits for the next frame.
    if (std::find(outsideServices_.begin(), outsideServices_.end(), service) !=
        outsideServices_.end())
      service->poll();
  }
}

// The timeout is one budget for all services, counted from the first that has to be waited for:
// with 10000 ms, if that one takes 6000, the next gets 4000. Once it is used up, the rest are
// still asked, with a wait of 0.
bool Runtime::waitForServices(std::chrono::milliseconds timeout) {
  // Usually nothing is pending: each is asked without waiting, and the clock is read only
  // for one that has to be waited for.
  std::optional<std::chrono::steady_clock::time_point> deadline;
  bool answered = true;
  for (Service* service : outsideServices_) {
    if (service->waitUntilAnswered(std::chrono::milliseconds(0))) continue;
    const auto now = std::chrono::steady_clock::now();
    if (!deadline) deadline = now + timeout;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - now);
    // The call stands left of && so that it is made even after another service failed to answer.
    answered = service->waitUntilAnswered(std::max(left, std::chrono::milliseconds(0))) && answered;
  }
  return answered;
}

void Runtime::openUrl(const std::string& url) {
  if (!urlOpener_) {
    log().info("open url (no browser here): {}", url);
    return;
  }
  if (!urlOpener_(url)) log().warn("the browser did not open {}", url);
}

void Runtime::setMusicSwitch(MusicSwitch musicSwitch) {
  musicSwitch_ = std::move(musicSwitch);
  if (musicSwitch_) musicSwitch_(musicEnabled_);
}

// The state is stored even without a switch, so one set later starts from it.
void Runtime::setMusicEnabled(bool enabled) {
  musicEnabled_ = enabled;
  if (musicSwitch_) musicSwitch_(enabled);
}

}  // namespace engine
