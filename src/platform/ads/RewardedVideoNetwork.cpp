/*
 * Acts as a rewarded-video network on the local machine, answering load and show requests with
 * listener events as the settings dictate. An answer passes through two queues: a task on events_
 * puts a delivery into answered_, and poll later runs it on its caller's thread. Listener handlers
 * therefore run only inside poll, and without regular polls no event arrives. mutex_ guards
 * answered_, the queue both threads use.
 */
#include "platform/ads/RewardedVideoNetwork.h"

#include <utility>

#include "platform/ads/RewardedVideoOverlay.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/Settings.h"

namespace adnet {

RewardedVideoNetwork::RewardedVideoNetwork(const engine::Settings* settings)
    : settings_(settings) {}

// The overlay's handlers hold this, and shared ownership could keep the overlay alive longer than
// the network, so it is dismissed here.
RewardedVideoNetwork::~RewardedVideoNetwork() {
  if (overlay_) overlay_->dismiss();
}

// Read afresh for each load and show, so a changed setting counts from the next request. Without
// settings the defaults apply: videos available, no failure, 15 seconds.
NetworkBehaviour RewardedVideoNetwork::behaviour() const {
  return settings_ ? NetworkBehaviour::fromSettings(*settings_) : NetworkBehaviour{};
}

void RewardedVideoNetwork::setDebugLogging(bool on) {
  debugLogging_ = on;
}

void RewardedVideoNetwork::debug(const std::string& line) const {
  if (debugLogging_) engine::log().info("ad network: {}", line);
}

void RewardedVideoNetwork::initialize(const std::string& appId, const std::string& /*appKey*/) {
  // The key is a secret: it is taken, never logged.
  initialised_ = true;
  debug("initialised for app " + appId);
}

void RewardedVideoNetwork::setListener(RewardedVideoListener listener) {
  listener_ = std::move(listener);
}

// Runs on the events_ thread and only queues the delivery; running it here would call the listener
// off the polling thread.
void RewardedVideoNetwork::answer(std::function<void()> delivery) {
  std::lock_guard lock(mutex_);
  answered_.push_back(std::move(delivery));
}

// The event is a pointer to a listener member, looked up at delivery time, so a listener set after
// the request still receives it. One thread and one queue keep events in the order they were
// posted.
void RewardedVideoNetwork::deliver(
    RewardedVideoListener::PlacementHandler RewardedVideoListener::*event,
    const std::string& placement) {
  events_.post([this, event, placement] {
    answer([this, event, placement] {
      // A copy: the handler may replace the listener while it runs.
      if (const auto handler = listener_.*event) handler(placement);
    });
  });
}

void RewardedVideoNetwork::deliverFailure(
    RewardedVideoListener::FailureHandler RewardedVideoListener::*event,
    const std::string& placement, int code, std::string message) {
  events_.post([this, event, placement, code, message = std::move(message)] {
    answer([this, event, placement, code, message] {
      debug("failed for " + placement + ": " + message);
      if (const auto handler = listener_.*event) handler(placement, code, message);
    });
  });
}

// The first matching case wins: a missing initialisation hides "no fill", which in turn hides the
// network error. The result always comes through the listener, never from this call.
void RewardedVideoNetwork::load(const std::string& placement,
                                const std::map<std::string, std::string>& /*extras*/) {
  const NetworkBehaviour now = behaviour();
  if (!initialised_) {
    deliverFailure(&RewardedVideoListener::loadFailed, placement, error_code::kNotInitialised,
                   "the SDK is not initialised");
  } else if (!now.fill) {
    deliverFailure(&RewardedVideoListener::loadFailed, placement, error_code::kNoFill, "no fill");
  } else if (now.failure == FailureMode::Load) {
    deliverFailure(&RewardedVideoListener::loadFailed, placement, error_code::kNetwork,
                   "network error");
  } else {
    events_.post([this, placement] {
      answer([this, placement] {
        // Ready from the moment the game hears so, not before.
        ready_.insert(placement);
        debug("loaded " + placement);
        if (const auto handler = listener_.loaded) handler(placement);
      });
    });
  }
}

bool RewardedVideoNetwork::isReady(const std::string& placement) const {
  return ready_.contains(placement);
}

void RewardedVideoNetwork::show(const std::string& placement) {
  const NetworkBehaviour now = behaviour();
  // The video is used up even if playback then fails, so another show needs a new load first.
  const bool wasReady = ready_.erase(placement) > 0;  // a video plays once
  if (!wasReady) {
    deliverFailure(&RewardedVideoListener::playbackFailed, placement, error_code::kNotReady,
                   "no video is ready");
  } else if (now.failure == FailureMode::Playback) {
    deliverFailure(&RewardedVideoListener::playbackFailed, placement, error_code::kPlayback,
                   "the video cannot be played");
  } else {
    play(placement, now);
  }
}

void RewardedVideoNetwork::play(const std::string& placement, const NetworkBehaviour& now) {
  // The overlay is UI; what the viewer does becomes events.
  RewardedVideoOverlay::Handlers handlers;
  // The order matters to the listener: it hears that the video ended before it hears of the
  // reward.
  handlers.ended = [this, placement] {
    deliver(&RewardedVideoListener::videoEnded, placement);
    deliver(&RewardedVideoListener::rewarded, placement);
  };
  handlers.clicked = [this, placement] { deliver(&RewardedVideoListener::clicked, placement); };
  handlers.closed = [this, placement] { deliver(&RewardedVideoListener::closed, placement); };
  // In Close mode the viewer leaves at half time, 7.5 seconds into a 15 second video; every other
  // mode passes 0.
  const double walkAway = now.failure == FailureMode::Close ? now.videoSeconds / 2 : 0;

  // An earlier overlay is dismissed before its pointer is replaced, so two videos are not left
  // showing together.
  if (overlay_) overlay_->dismiss();
  overlay_ =
      std::make_shared<RewardedVideoOverlay>(now.videoSeconds, walkAway, std::move(handlers));
  overlay_->show();
  deliver(&RewardedVideoListener::videoStarted, placement);
}

// A finished overlay may still be held in overlay_, so callers get null unless it is showing.
RewardedVideoOverlay* RewardedVideoNetwork::overlay() const {
  return overlay_ && overlay_->isShowing() ? overlay_.get() : nullptr;
}

void RewardedVideoNetwork::poll() {
  std::unique_lock lock(mutex_);
  if (answered_.empty()) return;  // the usual frame, with nothing to build a queue for
  // The whole queue is taken under the lock and run after unlocking. Handlers can then take their
  // time or make new requests while the events_ thread goes on adding answers, and those wait in
  // the emptied queue.
  std::deque<std::function<void()>> arrived = std::exchange(answered_, {});
  lock.unlock();
  // What a handler asks for (a reload) is answered at a later poll.
  for (auto& delivery : arrived)
    delivery();
}

// True means the answers have reached answered_, not that the listener has heard them; a poll must
// still follow.
bool RewardedVideoNetwork::waitUntilAnswered(std::chrono::milliseconds timeout) {
  return events_.waitUntilIdle(timeout);
}

}  // namespace adnet
