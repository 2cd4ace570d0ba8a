// xiantu_assetmanifest ASSETS_FOLDER OUTPUT_FILE
// Writes the manifest of the game's assets: every file under ASSETS_FOLDER by its path from
// there, one a line. The game lists its folders from it, so the assets can ship inside a
// package (a phone's), where no folder can be listed. An unchanged manifest is left alone.
#include <filesystem>
#include <iostream>

#include "common/WriteIfChanged.h"
#include "platform/engine/AssetManifest.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: xiantu_assetmanifest ASSETS_FOLDER OUTPUT_FILE\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  if (!std::filesystem::is_directory(folder)) {
    std::cerr << "xiantu_assetmanifest: " << folder.string() << " is not a folder\n";
    return 1;
  }
  const engine::AssetManifest manifest = engine::AssetManifest::scan(folder);
  if (manifest.files().empty()) {
    std::cerr << "xiantu_assetmanifest: " << folder.string() << " holds no assets\n";
    return 1;
  }
  if (!tools::writeIfChanged(argv[2], manifest.text())) {
    std::cerr << "xiantu_assetmanifest: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
