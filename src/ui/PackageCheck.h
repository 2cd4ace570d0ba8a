#pragma once

#include <string>
#include <vector>

#include "platform/engine/Resources.h"

namespace ui {

// Loads the package from the assets and checks it against the bindings built into the game:
// every problem, naming file, item and field; empty when the game can use it.
std::vector<std::string> checkPackage(const engine::Resources& assets,
                                      const std::string& packageName);

}  // namespace ui
