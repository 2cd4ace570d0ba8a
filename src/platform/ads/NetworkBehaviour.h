#pragma once

#include <string>

namespace engine {
class Settings;
}

namespace adnet {

// What goes wrong on purpose, so every path of the game's glue can be tried.
enum class FailureMode {
  None,      // videos load and play to the end
  Load,      // every load fails with a network error
  Playback,  // a shown video fails to play
  Close,     // the viewer closes the video halfway, before the reward
};

// How the local network answers: the settings "ads.fill", "ads.failure" and
// "ads.videoSeconds".
struct NetworkBehaviour {
  static constexpr double kDefaultVideoSeconds = 15;

  bool fill = true;  // false: no video to give, every load fails with "no fill"
  FailureMode failure = FailureMode::None;
  double videoSeconds = kDefaultVideoSeconds;

  static NetworkBehaviour fromSettings(const engine::Settings& settings);
  // "none", "load", "playback" or "close"; anything else is None and is logged.
  static FailureMode parseFailure(const std::string& name);
};

}  // namespace adnet
