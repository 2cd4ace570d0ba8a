#pragma once

#include "platform/engine/OutsideWorld.h"

namespace app {

// The outside world of the page: the local stand-ins, and network time from the page's own
// server through fetch() (the page sets timeServer to its origin), and the save's export and
// import through the page's download and file picker.
engine::OutsideWorld browserOutsideWorld();

}  // namespace app
