#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/ads/EventThread.h"
#include "platform/ads/NetworkBehaviour.h"
#include "platform/ads/RewardedVideoListener.h"

namespace engine {
class Settings;
}

namespace adnet {

class RewardedVideoOverlay;

// A rewarded-video ad network on this machine, with the operations a real SDK offers:
// initialise, subscribe, load, is-ready and show. Every event reaches the listener
// from the network's own thread. Loads are answered by the settings (fill, failure);
// a shown video is an overlay on the UI root with a countdown on the game clock.
//
// load() and isReady() may be called from any thread (the listener often reloads);
// initialize(), setListener() and show() belong to the main thread.
class RewardedVideoNetwork {
 public:
  // The behaviour is read from `settings` (may be null: defaults) at every call made on
  // the main thread, so a setting changed while running takes effect at the next one.
  explicit RewardedVideoNetwork(const engine::Settings* settings);
  RewardedVideoNetwork(const RewardedVideoNetwork&) = delete;
  RewardedVideoNetwork& operator=(const RewardedVideoNetwork&) = delete;
  // Closes a video on screen and delivers what is queued before the thread stops.
  ~RewardedVideoNetwork();

  void setDebugLogging(bool on);
  void initialize(const std::string& appId, const std::string& appKey);
  void setListener(RewardedVideoListener listener);

  // Asks for one video; the answer is the loaded or the load-failed event.
  void load(const std::string& placement, const std::map<std::string, std::string>& extras);
  bool isReady(const std::string& placement) const;
  // Plays the ready video (started, then ended and rewarded, then closed), or answers with
  // the playback-failed event.
  void show(const std::string& placement);

  // The video on screen, or none.
  RewardedVideoOverlay* overlay() const;
  // Waits until every event posted so far has been delivered (tests, shutdown).
  bool waitUntilDelivered(std::chrono::milliseconds timeout = std::chrono::seconds(5));

 private:
  NetworkBehaviour behaviour() const;
  void refreshBehaviour();
  void answerLoad(const std::string& placement);
  void play(const std::string& placement, const NetworkBehaviour& behaviour);
  void debug(const std::string& line) const;

  const engine::Settings* settings_;
  mutable std::mutex mutex_;  // guards the fields below
  NetworkBehaviour behaviour_;
  bool initialised_ = false;
  bool debugLogging_ = false;
  std::set<std::string> ready_;
  RewardedVideoListener listener_;
  std::shared_ptr<RewardedVideoOverlay> overlay_;  // main thread only
  EventThread events_;                             // last: stops first
};

}  // namespace adnet
