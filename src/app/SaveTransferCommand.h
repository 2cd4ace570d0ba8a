#pragma once

#include "app/LaunchOptions.h"

namespace app {

// --export / --import: the save as text, without a game; 2 for a file that is no save export.
int runSaveTransfer(const LaunchOptions& options);

}  // namespace app
