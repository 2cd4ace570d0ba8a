#pragma once

#include <string>
#include <vector>

#include "app/AutoPlayer.h"

namespace app {

// The autoplay's balance chart: level (left axis) and combat power (right axis) over the
// simulated minutes, as a self-contained SVG.
class ProgressChart {
 public:
  static std::string svg(const std::vector<AutoPlayer::Sample>& samples);
};

}  // namespace app
