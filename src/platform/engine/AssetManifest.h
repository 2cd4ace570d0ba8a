#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Every file of the game's assets by its path from the assets root ("Res/物品/灵草.svg"),
// sorted. It is written at build time and shipped with the assets, so a folder is listed
// without asking a file system: inside a phone's package there is none to ask.
class AssetManifest {
 public:
  static constexpr std::string_view kFileName = "assets.manifest";

  AssetManifest() = default;
  explicit AssetManifest(std::vector<std::string> files);

  // One path a line, '/' between folders; a folder's own line ends with '/', so an empty
  // folder is known too.
  static AssetManifest parse(std::string_view text);
  std::string text() const;
  // The regular files and folders under a folder of this machine, the manifest file left out.
  static AssetManifest scan(const std::filesystem::path& folder);

  bool contains(std::string_view file) const;
  // Paths (from the root) of the files directly inside a folder; "" is the root.
  std::vector<std::string> filesIn(std::string_view folder) const;
  // Names of the folders directly inside a folder, each once.
  std::vector<std::string> foldersIn(std::string_view folder) const;
  const std::vector<std::string>& files() const { return files_; }

  bool operator==(const AssetManifest&) const = default;

 private:
  template <typename Visit>
  void forEachInside(std::string_view folder, Visit visit) const;

  std::vector<std::string> files_;
};

}  // namespace engine
