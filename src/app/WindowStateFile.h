#pragma once

#include <filesystem>
#include <optional>

#include "platform/sdl/MainWindow.h"

namespace app {

// The window's size, position and full-screen state between runs, as a small JSON file in
// the XDG state folder. A missing or unreadable file means the default window.
class WindowStateFile {
 public:
  static constexpr const char* kFileName = "window.json";

  static std::optional<sdl::WindowPlacement> load(const std::filesystem::path& file);
  // False when the file cannot be written (logged).
  static bool save(const std::filesystem::path& file, const sdl::WindowPlacement& placement);
};

}  // namespace app
