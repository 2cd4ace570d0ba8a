#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sdl {

// Reads an asset file through SDL's file access: on a phone a relative path is a file inside
// the package, which no other file API can open. It is the reader the engine's resources get.
class AssetFile {
 public:
  static std::optional<std::string> read(const std::filesystem::path& file);
};

}  // namespace sdl
