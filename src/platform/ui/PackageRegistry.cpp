#include "platform/ui/PackageRegistry.h"

#include "platform/engine/DebugLog.h"
#include "platform/engine/Utf8Path.h"
#include "platform/ui/PackageBuilder.h"
#include "platform/ui/PackageLoader.h"

namespace ui {

const Package& PackageRegistry::load(const std::string& folder) {
  const std::filesystem::path root = resources_->root();
  const std::filesystem::path where = root / engine::pathFromUtf8(folder);
  for (const auto& loaded : packages_) {
    // A package already in the list returns here without another look at its dependencies.
    if (loaded->folder == where) return *loaded;
  }
  // Errors name the file as seen from the assets folder's parent ("assets/ui/Main/...").
  auto package =
      PackageLoader::load(*resources_, folder, root.filename() / engine::pathFromUtf8(folder));
  const std::filesystem::path parent = engine::pathFromUtf8(folder).parent_path();
  const std::vector<std::string> dependencies = package->dependencies;
  // Stored before its dependencies are loaded, so a cycle ends: if A needs B and B needs A,
  // loading B finds A by name and does not load it again.
  packages_.push_back(std::move(package));
  // The reference outlives growth of the list in the recursive calls, since the list holds
  // pointers and the packages themselves do not move.
  const Package& result = *packages_.back();
  for (const auto& dependency : dependencies) {
    if (!this->package(dependency)) {
      // Dependencies are sibling folders: "ui/Main" depending on "Common" loads "ui/Common".
      const auto depFolder = parent / engine::pathFromUtf8(dependency);
      const auto text = depFolder.u8string();
      load(std::string(text.begin(), text.end()));
    }
  }
  return result;
}

const Package& PackageRegistry::loadFrom(const std::filesystem::path& folder) {
  for (const auto& loaded : packages_) {
    if (loaded->folder == folder) return *loaded;
  }
  packages_.push_back(PackageLoader::load(folder, folder));
  return *packages_.back();
}

void PackageRegistry::share(const PackageRegistry& from) {
  for (const auto& shared : from.packages_) {
    // The package is owned jointly from here on, so it survives unloadAll() on the other registry.
    // A name already present keeps its own package.
    if (!package(shared->name)) packages_.push_back(shared);
  }
}

const Package* PackageRegistry::package(const std::string& name) const {
  for (const auto& p : packages_) {
    if (p->name == name) return p.get();
  }
  return nullptr;
}

PackageRegistry::ItemRef PackageRegistry::findItem(const std::string& urlOrName) const {
  if (!urlOrName.starts_with("ui://")) {
    for (const auto& p : packages_) {
      if (const PackageItem* item = p->item(urlOrName)) return {p.get(), item};
    }
    return {};
  }
  const std::string rest = urlOrName.substr(5);
  if (const auto slash = rest.find('/'); slash != std::string::npos) {
    const Package* p = package(rest.substr(0, slash));
    const PackageItem* item = p ? p->item(rest.substr(slash + 1)) : nullptr;
    return item ? ItemRef{p, item} : ItemRef{};
  }
  for (const auto& p : packages_) {
    // The id and item id are joined without a separator, so the id can only be matched as a
    // prefix. When one package id begins another, a package lacking the item just passes the
    // search on to the next.
    if (!rest.starts_with(p->id)) continue;
    if (const PackageItem* item = p->itemById(rest.substr(p->id.size()))) return {p.get(), item};
  }
  return {};
}

std::string PackageRegistry::canonicalUrl(const std::string& urlOrName) const {
  const ItemRef ref = findItem(urlOrName);
  return ref.item ? ref.package->urlOf(*ref.item) : urlOrName;
}

std::shared_ptr<Node> PackageRegistry::create(const std::string& packageName,
                                              const std::string& itemName) const {
  const Package* p = package(packageName);
  const PackageItem* item = p ? p->item(itemName) : nullptr;
  if (!item) {
    engine::log().error("UI package {} has no item {}", packageName, itemName);
    return nullptr;
  }
  return PackageBuilder::build(*this, *p, *item, *factory_);
}

std::shared_ptr<Node> PackageRegistry::createByUrl(const std::string& urlOrName) const {
  const ItemRef ref = findItem(urlOrName);
  if (!ref.item) {
    engine::log().error("no UI item {}", urlOrName);
    return nullptr;
  }
  return PackageBuilder::build(*this, *ref.package, *ref.item, *factory_);
}

std::optional<std::filesystem::path> PackageRegistry::imageFile(const std::string& url) const {
  if (!url.starts_with("ui://")) return std::nullopt;
  const std::string rest = url.substr(5);
  if (const auto slash = rest.find('/'); slash != std::string::npos) {
    const Package* p = package(rest.substr(0, slash));
    return p ? p->imageFile(rest.substr(slash + 1)) : std::nullopt;
  }
  for (const auto& p : packages_) {
    if (rest.starts_with(p->id)) {
      if (auto file = p->imageFileById(rest.substr(p->id.size()))) return file;
    }
  }
  return std::nullopt;
}

}  // namespace ui
