#include "ui/PackageCheck.h"

#include "platform/ui/BindingCheck.h"
#include "platform/ui/PackageError.h"
#include "platform/ui/PackageRegistry.h"
#include "ui/bindings/MainBinder.h"

namespace gameui {

std::vector<std::string> checkPackage(ui::PackageRegistry& registry,
                                      const std::string& packageName) {
  try {
    const ui::Package& package = registry.load("ui/" + packageName);
    if (packageName != "Main") return {};
    return checkBindings(package, Main::MainBinder::Bindings());
  } catch (const ui::PackageError& failure) {
    return failure.problems();
  }
}

}  // namespace gameui
