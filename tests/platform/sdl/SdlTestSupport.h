#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/sdl/Font.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/text/FontLocator.h"

namespace sdltest {

// The game's font, found once for all tests the way the game finds it.
inline sdl::Font& gameFont() {
  static std::unique_ptr<sdl::Font> font = [] {
    std::string error;
    auto face = text::FontLocator::locate("", error);
    if (!face) ADD_FAILURE() << error;
    auto opened = face ? sdl::Font::open(*face, error) : nullptr;
    if (!opened) ADD_FAILURE() << error;
    return opened;
  }();
  if (!font) throw std::runtime_error("no font for the tests");
  return *font;
}

inline std::unique_ptr<sdl::OffscreenCanvas> offscreen(ui::SizeI size) {
  std::string error;
  auto canvas = sdl::OffscreenCanvas::create(size, gameFont(), error);
  if (!canvas) ADD_FAILURE() << error;
  return canvas;
}

// Files the tests leave behind for a person to look at, one folder a test process: processes
// running side by side would otherwise rewrite each other's pictures under a cache's eyes.
inline std::filesystem::path outputDir() {
  auto dir =
      std::filesystem::temp_directory_path() / "xiantu-sdl-tests" / std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  return dir;
}

// Writes a file whole under its name at once, so test processes running side by side
// never read one half written.
inline void writeAtomically(const std::filesystem::path& file, const std::string& content) {
  auto partial = file;
  partial += ".part" + std::to_string(::getpid());
  std::ofstream(partial, std::ios::binary) << content;
  std::filesystem::rename(partial, file);
}

// Pixels of `rect` that differ from `background`.
inline int pixelsDifferent(sdl::OffscreenCanvas& canvas, ui::Rect rect, ui::Color background) {
  int count = 0;
  for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y) {
    for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
      if (!(canvas.pixel(x, y) == background)) ++count;
    }
  }
  return count;
}

}  // namespace sdltest
