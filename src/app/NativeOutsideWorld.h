#pragma once

#include "platform/engine/OutsideWorld.h"

namespace app {

// The outside world of the desktop and the headless run: the local ad network and game
// platform, network time over libcurl.
engine::OutsideWorld nativeOutsideWorld();

}  // namespace app
