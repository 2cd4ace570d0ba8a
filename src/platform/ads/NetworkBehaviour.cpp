/*
 * Reads the local network's behaviour from the settings, falling back to defaults for unusable
 * values.
 */
#include "platform/ads/NetworkBehaviour.h"

#include "platform/engine/DebugLog.h"
#include "platform/engine/Settings.h"

namespace adnet {

NetworkBehaviour NetworkBehaviour::fromSettings(const engine::Settings& settings) {
  NetworkBehaviour behaviour;
  behaviour.fill = settings.getBool("ads.fill", true);
  behaviour.failure = parseFailure(settings.getString("ads.failure", "none"));
  // Lengths under one second, and NaN, fail the comparison below: 0.5 becomes 15, while 1 is kept.
  const double seconds = settings.getNumber("ads.videoSeconds", kDefaultVideoSeconds);
  // A video of no length would pay before anything was shown.
  behaviour.videoSeconds = seconds >= 1 ? seconds : kDefaultVideoSeconds;
  return behaviour;
}

FailureMode NetworkBehaviour::parseFailure(const std::string& name) {
  // An empty name counts as none without a warning. Matching is exact, so "Load" is logged and
  // gives None.
  if (name == "none" || name.empty()) return FailureMode::None;
  if (name == "load") return FailureMode::Load;
  if (name == "playback") return FailureMode::Playback;
  if (name == "close") return FailureMode::Close;
  engine::log().warn("settings: ads.failure '{}' is not none, load, playback or close; using none",
                     name);
  return FailureMode::None;
}

}  // namespace adnet
