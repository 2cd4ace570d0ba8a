#pragma once

#include <cstdint>
#include <memory>

#include "platform/draw/Geometry.h"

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
  // The pixel format opaque pixels are copied onto `renderer`'s output fastest in: the
  // window's own for the software renderer (a plain copy instead of a per-pixel
  // conversion), else one with alpha.
  static std::uint32_t opaqueFormat(SDL_Renderer* renderer);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  SDL_Texture* handle() const { return handle_; }
  SizeI size() const { return size_; }
  // Every pixel fully opaque: copied without blending (a plain copy costs far less).
  bool opaque() const { return opaque_; }
  // The smallest rectangle around its pixels that are not wholly transparent (when asked for
  // at its making, else all of it): drawn at its own size, nothing outside it changes a
  // pixel, so only it is blended.
  const RectI& content() const { return content_; }
  // The part of `source` that is not wholly transparent, and where it lands when `source` is
  // drawn at its own size with its top-left at (x, y), rounded to whole pixels.
  struct Placement {
    RectI source, dest;
  };
  Placement placedAt(const RectI& source, float x, float y) const;
  std::size_t bytes() const { return static_cast<std::size_t>(size_.width) * size_.height * 4; }

 private:
  Texture(SDL_Texture* handle, SizeI size, bool opaque, RectI content)
      : handle_(handle), size_(size), opaque_(opaque), content_(content) {}

  SDL_Texture* handle_;
  SizeI size_;
  bool opaque_;
  RectI content_;
};

}  // namespace sdl
