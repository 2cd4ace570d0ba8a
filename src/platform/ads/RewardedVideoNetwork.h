#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/EventThread.h"
#include "platform/ads/NetworkBehaviour.h"

namespace engine {
class Settings;
}

namespace adnet {

class RewardedVideoOverlay;

// A rewarded-video ad network on this machine, with the operations a real SDK offers:
// initialise, subscribe, load, is-ready and show. Its answers come from the network's own
// thread and wait in a queue until poll() hands them to the listener on the main thread
// (the runtime polls it every frame). Loads are answered by the settings (fill, failure);
// a shown video is an overlay on the UI root with a countdown on the game clock.
// Every operation belongs to the main thread.
class RewardedVideoNetwork : public AdNetwork {
 public:
  // The behaviour is read from `settings` (may be null: defaults) at every load and show,
  // so a setting changed while running takes effect at the next one.
  explicit RewardedVideoNetwork(const engine::Settings* settings);
  RewardedVideoNetwork(const RewardedVideoNetwork&) = delete;
  RewardedVideoNetwork& operator=(const RewardedVideoNetwork&) = delete;
  // Closes a video on screen; answers not yet polled are dropped with the listener's owner.
  ~RewardedVideoNetwork() override;

  void setDebugLogging(bool on) override;
  void initialize(const std::string& appId, const std::string& appKey) override;
  void setListener(RewardedVideoListener listener) override;
  void load(const std::string& placement,
            const std::map<std::string, std::string>& extras) override;
  bool isReady(const std::string& placement) const override;
  void show(const std::string& placement) override;

  // The video on screen, or none.
  RewardedVideoOverlay* overlay() const;

  // Delivers the events that have arrived to the listener.
  void poll() override;
  // Waits until the network's thread has queued every answer owed so far.
  bool waitUntilAnswered(std::chrono::milliseconds timeout) override;

 private:
  NetworkBehaviour behaviour() const;
  // On the network's thread: the answer waits for poll().
  void answer(std::function<void()> delivery);
  void deliver(RewardedVideoListener::PlacementHandler RewardedVideoListener::*event,
               const std::string& placement);
  void deliverFailure(RewardedVideoListener::FailureHandler RewardedVideoListener::*event,
                      const std::string& placement, int code, std::string message);
  void play(const std::string& placement, const NetworkBehaviour& behaviour);
  void debug(const std::string& line) const;

  const engine::Settings* settings_;
  bool initialised_ = false;
  bool debugLogging_ = false;
  std::set<std::string> ready_;
  RewardedVideoListener listener_;
  std::shared_ptr<RewardedVideoOverlay> overlay_;
  std::mutex mutex_;                            // guards answered_, shared with the thread
  std::deque<std::function<void()>> answered_;  // waiting for poll()
  EventThread events_;                          // last: stops first
};

}  // namespace adnet
