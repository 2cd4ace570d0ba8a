#include "platform/ads/RewardedVideoNetwork.h"

#include "platform/ads/RewardedVideoOverlay.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/Settings.h"

namespace adnet {

RewardedVideoNetwork::RewardedVideoNetwork(const engine::Settings* settings) : settings_(settings) {
  refreshBehaviour();
}

RewardedVideoNetwork::~RewardedVideoNetwork() {
  // Events already queued are still delivered (the thread stops first, as the last member):
  // the listener's owner is alive until we return.
  if (overlay_) overlay_->dismiss();
}

NetworkBehaviour RewardedVideoNetwork::behaviour() const {
  std::lock_guard lock(mutex_);
  return behaviour_;
}

void RewardedVideoNetwork::refreshBehaviour() {
  // Settings are read on the main thread only; the delivery thread uses the last copy.
  if (events_.isCurrent()) return;
  const NetworkBehaviour fresh =
      settings_ ? NetworkBehaviour::fromSettings(*settings_) : NetworkBehaviour{};
  std::lock_guard lock(mutex_);
  behaviour_ = fresh;
}

void RewardedVideoNetwork::setDebugLogging(bool on) {
  std::lock_guard lock(mutex_);
  debugLogging_ = on;
}

void RewardedVideoNetwork::debug(const std::string& line) const {
  bool on = false;
  {
    std::lock_guard lock(mutex_);
    on = debugLogging_;
  }
  if (on) engine::log().info("ad network: {}", line);
}

void RewardedVideoNetwork::initialize(const std::string& appId, const std::string& /*appKey*/) {
  // The key is a secret: it is taken, never logged.
  {
    std::lock_guard lock(mutex_);
    initialised_ = true;
  }
  debug("initialised for app " + appId);
}

void RewardedVideoNetwork::setListener(RewardedVideoListener listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

void RewardedVideoNetwork::load(const std::string& placement,
                                const std::map<std::string, std::string>& /*extras*/) {
  refreshBehaviour();
  events_.post([this, placement] { answerLoad(placement); });
}

void RewardedVideoNetwork::answerLoad(const std::string& placement) {
  // On the delivery thread.
  NetworkBehaviour answer;
  bool initialised = false;
  RewardedVideoListener listener;
  {
    std::lock_guard lock(mutex_);
    answer = behaviour_;
    initialised = initialised_;
    listener = listener_;
  }
  int code = 0;
  std::string message;
  if (!initialised) {
    code = error_code::kNotInitialised;
    message = "the SDK is not initialised";
  } else if (!answer.fill) {
    code = error_code::kNoFill;
    message = "no fill";
  } else if (answer.failure == FailureMode::Load) {
    code = error_code::kNetwork;
    message = "network error";
  }
  if (code != 0) {
    debug("load failed for " + placement + ": " + message);
    if (listener.loadFailed) listener.loadFailed(placement, code, message);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    ready_.insert(placement);
  }
  debug("loaded " + placement);
  if (listener.loaded) listener.loaded(placement);
}

bool RewardedVideoNetwork::isReady(const std::string& placement) const {
  std::lock_guard lock(mutex_);
  return ready_.contains(placement);
}

void RewardedVideoNetwork::show(const std::string& placement) {
  refreshBehaviour();
  const NetworkBehaviour now = behaviour();
  bool wasReady = false;
  RewardedVideoListener listener;
  {
    std::lock_guard lock(mutex_);
    wasReady = ready_.erase(placement) > 0;  // a video plays once
    listener = listener_;
  }
  const auto failPlayback = [&](int code, const char* message) {
    events_.post([listener, placement, code, message] {
      if (listener.playbackFailed) listener.playbackFailed(placement, code, message);
    });
  };
  if (!wasReady) {
    failPlayback(error_code::kNotReady, "no video is ready");
  } else if (now.failure == FailureMode::Playback) {
    failPlayback(error_code::kPlayback, "the video cannot be played");
  } else {
    play(placement, now);
  }
}

void RewardedVideoNetwork::play(const std::string& placement, const NetworkBehaviour& now) {
  // On the main thread: the overlay is UI. What the viewer does becomes events.
  auto deliver =
      [this, placement](RewardedVideoListener::PlacementHandler RewardedVideoListener::*handler) {
        events_.post([this, placement, handler] {
          RewardedVideoListener listener;
          {
            std::lock_guard lock(mutex_);
            listener = listener_;
          }
          if (listener.*handler) (listener.*handler)(placement);
        });
      };
  RewardedVideoOverlay::Handlers handlers;
  handlers.ended = [deliver] {
    deliver(&RewardedVideoListener::videoEnded);
    deliver(&RewardedVideoListener::rewarded);
  };
  handlers.clicked = [deliver] { deliver(&RewardedVideoListener::clicked); };
  handlers.closed = [deliver] { deliver(&RewardedVideoListener::closed); };
  const double walkAway = now.failure == FailureMode::Close ? now.videoSeconds / 2 : 0;

  if (overlay_) overlay_->dismiss();
  overlay_ =
      std::make_shared<RewardedVideoOverlay>(now.videoSeconds, walkAway, std::move(handlers));
  overlay_->show();
  deliver(&RewardedVideoListener::videoStarted);
}

RewardedVideoOverlay* RewardedVideoNetwork::overlay() const {
  return overlay_ && overlay_->isShowing() ? overlay_.get() : nullptr;
}

bool RewardedVideoNetwork::waitUntilDelivered(std::chrono::milliseconds timeout) {
  return events_.waitUntilIdle(timeout);
}

}  // namespace adnet
