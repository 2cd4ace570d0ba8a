#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Resources.h"
#include "platform/ui/Package.h"

namespace ui {

class Node;
class ObjectFactory;

// The packages a root has loaded, and the making of their items.
// URLs: "ui://<package id><item id>" or "ui://<package name>/<item name>"; a bare item
// name is looked up in every loaded package.
class PackageRegistry {
 public:
  PackageRegistry(const engine::Resources& resources, ObjectFactory& factory)
      : resources_(&resources), factory_(&factory) {}

  // Loads the package in the resource folder (for example "ui/Main") and the packages
  // it depends on, from the same parent folder; loading twice returns the loaded one.
  // Throws PackageError, naming file, item and field, for a malformed package.
  const Package& load(const std::string& folder);
  // Loads a package from any folder (tests, the generator).
  const Package& loadFrom(const std::filesystem::path& folder);
  const Package* package(const std::string& name) const;
  void unloadAll() { packages_.clear(); }
  // Takes the packages another registry loaded (from the same assets) without reading them
  // again: a loaded package never changes.
  void share(const PackageRegistry& from);

  struct ItemRef {
    const Package* package = nullptr;
    const PackageItem* item = nullptr;
  };
  ItemRef findItem(const std::string& urlOrName) const;
  // The "ui://<id><item id>" form of any item URL or name; returned as given when unknown.
  std::string canonicalUrl(const std::string& urlOrName) const;

  // Builds the item (as its registered class when there is one); none when unknown.
  std::shared_ptr<Node> create(const std::string& packageName, const std::string& itemName) const;
  std::shared_ptr<Node> createByUrl(const std::string& urlOrName) const;
  template <class T>
  std::shared_ptr<T> createAs(const std::string& packageName, const std::string& itemName) const {
    return std::dynamic_pointer_cast<T>(create(packageName, itemName));
  }

  // The file of an image URL ("ui://Main/凡阶" or "ui://<package id><image id>").
  std::optional<std::filesystem::path> imageFile(const std::string& url) const;

 private:
  const engine::Resources* resources_;
  ObjectFactory* factory_;
  std::vector<std::shared_ptr<const Package>> packages_;
};

}  // namespace ui
