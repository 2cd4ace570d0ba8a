#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/AssetManifest.h"

namespace engine {

// Reads a whole asset file, given its place (the root joined with its path); none when it
// cannot be read. The front end hands one that reads the way its platform reads packaged
// files; the default reads this machine's files.
using AssetReader = std::function<std::optional<std::string>(const std::filesystem::path& file)>;

// The game's read-only assets, addressed by path without extension
// ("Res/物品/灵草", "UiPackages/Main"), under one root. What exists is known from the
// manifest, never by asking a file system, and files are read through the reader: on a
// phone the assets are inside the package, the root is empty and the paths are the
// package's own.
class Resources {
 public:
  // The assets of a folder: the manifest shipped in it, else the folder as it stands (a
  // developer's checkout, a test's own assets).
  explicit Resources(std::filesystem::path root, AssetReader reader = readLocalFile);
  Resources(std::filesystem::path root, AssetManifest manifest, AssetReader reader);

  const std::filesystem::path& root() const { return root_; }
  const AssetManifest& manifest() const { return manifest_; }
  const AssetReader& reader() const { return reader_; }

  // The place of a resource: the path itself, or with one of the known extensions.
  std::optional<std::filesystem::path> find(const std::string& path) const;
  bool exists(const std::string& path) const { return find(path).has_value(); }
  // Names (without extension) of the files in a folder, sorted; empty for a missing folder.
  std::vector<std::string> list(const std::string& folder) const;
  // Names of the sub-folders of a folder, sorted.
  std::vector<std::string> folders(const std::string& folder) const;
  std::optional<std::string> readText(const std::string& path) const;
  // A file by its full path from the root, extension included.
  std::optional<std::string> readFile(const std::string& file) const;

  // The assets folder: $XIANTU_ASSETS, else next to the executable, else the source tree's.
  static std::filesystem::path defaultRoot();
  static std::optional<std::string> readLocalFile(const std::filesystem::path& file);

 private:
  std::optional<std::string> fileOf(const std::string& path) const;

  std::filesystem::path root_;
  AssetManifest manifest_;
  AssetReader reader_;
};

}  // namespace engine
