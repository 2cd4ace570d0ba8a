#pragma once

#include <filesystem>
#include <memory>

#include "platform/ui/Package.h"
#include "platform/ui/PackageError.h"

namespace ui {

// Reads a package folder: package.json (name, id, dependencies, image ids) and one
// <item>.json per item. Checks every file completely (kinds, fields and their types,
// references between items, controller pages, transition targets) and throws
// PackageError listing all problems. `shownAs` is the folder as messages name it.
class PackageLoader {
 public:
  static std::unique_ptr<Package> load(const std::filesystem::path& folder,
                                       const std::filesystem::path& shownAs);
};

}  // namespace ui
