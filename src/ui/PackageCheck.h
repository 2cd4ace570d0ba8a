#pragma once

#include <string>
#include <vector>

#include "platform/ui/PackageRegistry.h"

namespace gameui {

// Loads the package into `registry` and checks it against the bindings built into the game:
// every problem, naming file, item and field; empty when the game can use it.
std::vector<std::string> checkPackage(ui::PackageRegistry& registry,
                                      const std::string& packageName);

}  // namespace gameui
