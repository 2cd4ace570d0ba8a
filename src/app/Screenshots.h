#pragma once

#include "app/driver/Driver.h"

namespace app {

// Renders screenshots with the software renderer, no display needed.
Screenshotter screenshotter();

}  // namespace app
