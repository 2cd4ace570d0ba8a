#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/Canvas.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace sdl {

// A canvas over a memory surface with SDL's software renderer: frames drawn
// and saved as PNG with no display at all (screenshots, tests).
class OffscreenCanvas {
 public:
  static std::unique_ptr<OffscreenCanvas> create(ui::SizeI size, Font& font, std::string& error);
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  Canvas& canvas() { return *canvas_; }
  ui::SizeI size() const;

  // Finishes the queued drawing, then reads a pixel (for tests) or writes a PNG.
  ui::Color pixel(int x, int y);
  bool savePng(const std::filesystem::path& file, std::string& error);

 private:
  OffscreenCanvas(SDL_Surface* surface, SDL_Renderer* renderer, Font& font);
  void flush();

  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::unique_ptr<Canvas> canvas_;  // before renderer_ goes: its textures belong to it
};

}  // namespace sdl
