#pragma once

#include "platform/engine/OutsideWorld.h"

namespace app {

// The local stand-ins every build plays with: the ad network's and the game platform's
// (the network time is each build's own).
engine::OutsideWorld localStandIns();

}  // namespace app
