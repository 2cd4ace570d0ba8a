#pragma once

#include <map>
#include <string>

#include "platform/ads/RewardedVideoListener.h"
#include "platform/engine/Service.h"

namespace adnet {

// A rewarded-video ad network as the game talks to it: initialise, subscribe, load,
// is-ready and show. Its answers reach the listener only from poll(), between frames on
// the main thread. The app chooses which network a build plays (engine::OutsideWorld).
class AdNetwork : public engine::Service {
 public:
  virtual void setDebugLogging(bool on) = 0;
  virtual void initialize(const std::string& appId, const std::string& appKey) = 0;
  virtual void setListener(RewardedVideoListener listener) = 0;

  // Asks for one video; the answer is the loaded or the load-failed event.
  virtual void load(const std::string& placement,
                    const std::map<std::string, std::string>& extras) = 0;
  // True once the loaded event has been delivered.
  virtual bool isReady(const std::string& placement) const = 0;
  // Plays the ready video (started, then ended and rewarded, then closed), or answers with
  // the playback-failed event.
  virtual void show(const std::string& placement) = 0;
};

}  // namespace adnet
