#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The game's read-only assets, addressed by path without extension
// ("Res/物品/灵草", "UiPackages/Main"), under one root folder.
class Resources {
 public:
  explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& root() const { return root_; }

  // The file for a resource path: the path itself, or with one of the known extensions.
  std::optional<std::filesystem::path> find(const std::string& path) const;
  bool exists(const std::string& path) const { return find(path).has_value(); }
  // Names (without extension) of the files in a folder, sorted; empty for a missing folder.
  std::vector<std::string> list(const std::string& folder) const;
  // Names of the sub-folders of a folder, sorted.
  std::vector<std::string> folders(const std::string& folder) const;
  std::optional<std::string> readText(const std::string& path) const;

  // The assets folder: $XIANTU_ASSETS, else next to the executable, else the source tree's.
  static std::filesystem::path defaultRoot();

 private:
  std::filesystem::path root_;
};

}  // namespace engine
