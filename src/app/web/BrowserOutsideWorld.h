#pragma once

#include "platform/engine/OutsideWorld.h"

namespace app {

// The outside world of the page: the local stand-ins, and network time from the page's own
// server through fetch() (the page sets timeServer to its origin).
engine::OutsideWorld browserOutsideWorld();

}  // namespace app
