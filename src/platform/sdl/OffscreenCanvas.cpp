#include "platform/sdl/OffscreenCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cassert>

#include "platform/sdl/SdlError.h"

namespace sdl {

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::create(ui::SizeI size, Font& font,
                                                         std::string& error) {
  if (size.width <= 0 || size.height <= 0) {
    error = "offscreen canvas needs a positive size, got " + std::to_string(size.width) + "x" +
            std::to_string(size.height);
    return nullptr;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    error = "cannot make a " + std::to_string(size.width) + "x" + std::to_string(size.height) +
            " surface: " + lastSdlError();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    error = "cannot make a software renderer: " + lastSdlError();
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<OffscreenCanvas>(new OffscreenCanvas(surface, renderer, font));
}

OffscreenCanvas::OffscreenCanvas(SDL_Surface* surface, SDL_Renderer* renderer, Font& font)
    : surface_(surface), renderer_(renderer), canvas_(std::make_unique<Canvas>(renderer, font)) {}

OffscreenCanvas::~OffscreenCanvas() {
  // Teardown runs in reverse order of creation: the renderer draws into the surface, so the
  // surface has to outlive it.
  canvas_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

ui::SizeI OffscreenCanvas::size() const {
  return {surface_->w, surface_->h};
}

void OffscreenCanvas::flush() {
  SDL_RenderFlush(renderer_);
}

ui::Color OffscreenCanvas::pixel(int x, int y) {
  assert(x >= 0 && y >= 0 && x < surface_->w && y < surface_->h && "pixel outside the canvas");
  flush();
  const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
  const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
  ui::Color colour;
  SDL_GetRGBA(value, surface_->format, &colour.r, &colour.g, &colour.b, &colour.a);
  return colour;
}

bool OffscreenCanvas::savePng(const std::filesystem::path& file, std::string& error) {
  flush();
  const auto text = file.u8string();
  const std::string path(text.begin(), text.end());
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    error = "cannot write " + path + ": " + lastSdlError();
    return false;
  }
  return true;
}

}  // namespace sdl
