/*
 * Loads a package and returns its problems as a list, turning a PackageError into that list too,
 * so callers handle both kinds of failure alike.
 */
#include "ui/PackageCheck.h"

#include "platform/ui/BindingCheck.h"
#include "platform/ui/PackageError.h"
#include "platform/ui/PackageRegistry.h"
#include "ui/bindings/MainBinder.h"

namespace ui {

std::vector<std::string> checkPackage(PackageRegistry& registry, const std::string& packageName) {
  try {
    const Package& package = registry.load("ui/" + packageName);
    // Only Main is compared with the bindings; other packages just have to load.
    if (packageName != "Main") return {};
    return checkBindings(package, Main::MainBinder::Bindings());
  } catch (const PackageError& failure) {
    return failure.problems();
  }
}

}  // namespace ui
