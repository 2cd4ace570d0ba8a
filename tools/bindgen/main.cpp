// xiantu_bindgen PACKAGE_FOLDER OUTPUT_FOLDER
// Reads a UI package (checking it completely) and writes one binding class per item
// that names a binding, plus <Package>Binder and <Package>Bindings.h, into
// OUTPUT_FOLDER/ui/bindings/. Unchanged files are left alone so nothing recompiles.
#include <filesystem>
#include <iostream>
#include <set>

#include "BindingWriter.h"
#include "BoundItem.h"
#include "common/WriteIfChanged.h"
#include "platform/ui/PackageLoader.h"

namespace {

std::filesystem::path fromUtf8(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

using tools::writeIfChanged;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: xiantu_bindgen PACKAGE_FOLDER OUTPUT_FOLDER\n";
    return 2;
  }
  const std::filesystem::path packageFolder = argv[1];
  const std::filesystem::path output = std::filesystem::path(argv[2]) / "ui" / "bindings";
  std::unique_ptr<ui::Package> package;
  try {
    package = ui::PackageLoader::load(packageFolder, packageFolder);
  } catch (const ui::PackageError& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }

  const auto items = bindgen::boundItems(*package);
  int problems = 0;
  for (const auto& bound : items) {
    std::set<std::string> names;
    for (const auto& field : bound.fields) {
      if (!names.insert(field.fieldName).second) {
        const auto file = bound.item->file.u8string();
        std::cerr << std::string(file.begin(), file.end()) << ": item " << bound.item->name
                  << ": two fields would be named " << field.fieldName << '\n';
        ++problems;
      }
    }
  }
  if (problems > 0) return 1;

  std::filesystem::create_directories(output);
  const auto files = bindgen::writeBindings(package->name, items);
  for (const auto& [name, content] : files) {
    if (!writeIfChanged(output / fromUtf8(name), content)) {
      std::cerr << "cannot write " << name << '\n';
      return 1;
    }
  }
  // Drop classes whose items are gone.
  for (const auto& entry : std::filesystem::directory_iterator(output)) {
    const auto name = entry.path().filename().u8string();
    if (!files.contains(std::string(name.begin(), name.end())))
      std::filesystem::remove(entry.path());
  }
  return 0;
}
