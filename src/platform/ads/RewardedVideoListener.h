#pragma once

#include <functional>
#include <string>

namespace adnet {

// The rewarded-video events, each with the placement it concerns. The network calls
// them on the main thread, from its poll(), once its own thread has answered.
struct RewardedVideoListener {
  using PlacementHandler = std::function<void(const std::string& placement)>;
  using FailureHandler =
      std::function<void(const std::string& placement, int code, const std::string& message)>;

  PlacementHandler loaded;
  FailureHandler loadFailed;
  PlacementHandler videoStarted;
  PlacementHandler videoEnded;
  FailureHandler playbackFailed;
  PlacementHandler clicked;
  PlacementHandler rewarded;
  PlacementHandler closed;
};

// Error codes the network reports with its failures.
namespace error_code {
inline constexpr int kNotInitialised = 1001;
inline constexpr int kNoFill = 2001;
inline constexpr int kNetwork = 2002;
inline constexpr int kNotReady = 3001;
inline constexpr int kPlayback = 3002;
}  // namespace error_code

}  // namespace adnet
