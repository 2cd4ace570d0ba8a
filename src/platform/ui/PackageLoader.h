#pragma once

#include <filesystem>
#include <memory>

#include "platform/engine/Resources.h"
#include "platform/ui/Package.h"
#include "platform/ui/PackageError.h"

namespace ui {

// Reads a package folder: package.json (name, id, dependencies, image ids) and one
// <item>.json per item. Checks every file completely (kinds, fields and their types,
// references between items, controller pages, transition targets) and throws
// PackageError listing all problems. `shownAs` is the folder as messages name it.
// The files are the ones the assets' manifest lists, read through the assets' reader.
class PackageLoader {
 public:
  static std::unique_ptr<Package> load(const engine::Resources& assets, const std::string& folder,
                                       const std::filesystem::path& shownAs);
  // A package folder of this machine on its own (the build's binding generator, tests).
  static std::unique_ptr<Package> load(const std::filesystem::path& folder,
                                       const std::filesystem::path& shownAs);
};

}  // namespace ui
