#pragma once

#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/ui/Geometry.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace sdl {

// A texture of one renderer, destroyed with its last owner.
class Texture {
 public:
  // A static texture with the surface's pixels (linear filtering); empty when it cannot be made.
  // `findContent` looks for its see-through margin (content()); else its content is all of it.
  static std::shared_ptr<Texture> fromSurface(SDL_Renderer* renderer, SDL_Surface* surface,
                                              bool findContent = false);
  // A texture `renderer` drew into (SDL_TEXTUREACCESS_TARGET), owned from now on; its content
  // is read back from it unless it is `opaque`.
  static std::shared_ptr<Texture> fromTarget(SDL_Renderer* renderer, SDL_Texture* handle,
                                             bool opaque);
  // The pixel format opaque pixels are copied onto `renderer`'s output fastest in: the
  // window's own for the software renderer (a plain copy instead of a per-pixel
  // conversion), else one with alpha.
  static std::uint32_t opaqueFormat(SDL_Renderer* renderer);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  SDL_Texture* handle() const { return handle_; }
  ui::SizeI size() const { return size_; }
  // Every pixel fully opaque: copied without blending (a plain copy costs far less).
  bool opaque() const { return opaque_; }
  // The smallest rectangle around its pixels that are not wholly transparent (when asked for
  // at its making, else all of it): drawn at its own size, nothing outside it changes a
  // pixel, so only it is blended.
  const ui::RectI& content() const { return content_; }
  // The part of `source` that is not wholly transparent, and where it lands when `source` is
  // drawn at its own size with its top-left at (x, y), rounded to whole pixels.
  struct Placement {
    ui::RectI source, dest;
  };
  Placement placedAt(const ui::RectI& source, float x, float y) const;
  std::size_t bytes() const { return static_cast<std::size_t>(size_.width) * size_.height * 4; }

 private:
  Texture(SDL_Texture* handle, ui::SizeI size, bool opaque, ui::RectI content)
      : handle_(handle), size_(size), opaque_(opaque), content_(content) {}

  SDL_Texture* handle_;
  ui::SizeI size_;
  bool opaque_;
  ui::RectI content_;
};

// Whether a picture `width` x `height` large drawn over `dest` is drawn at its own size:
// within a pixel of it, it is copied unscaled at whole pixels (a scaled copy costs the
// software renderer several times a plain one).
inline bool withinAPixel(const ui::Rect& dest, float width, float height) {
  return std::abs(dest.width - width) < 1 && std::abs(dest.height - height) < 1;
}

}  // namespace sdl
