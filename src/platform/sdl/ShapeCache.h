#pragma once

#include <memory>

#include "platform/draw/LruCache.h"
#include "platform/sdl/SparsePicture.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

struct SDL_Renderer;

namespace sdl {

// A shape at whole pixels in its colour.
struct ShapeKey {
  enum class Kind : std::uint8_t { RoundedRect, Ellipse };
  Kind kind = Kind::RoundedRect;
  ui::SizeI size;
  float radius = 0;     // corners of a rounded rectangle; under half a pixel: a plain one
  float lineWidth = 0;  // 0: the filled shape; otherwise the band of an outline that wide
  ui::Color colour;

  bool operator==(const ShapeKey&) const = default;
};

struct ShapeKeyHash {
  std::size_t operator()(const ShapeKey& key) const {
    std::size_t hash = static_cast<std::size_t>(key.kind);
    hash = hash * 31 + std::hash<int>()(key.size.width);
    hash = hash * 31 + std::hash<int>()(key.size.height);
    hash = hash * 31 + std::hash<float>()(key.radius);
    hash = hash * 31 + std::hash<float>()(key.lineWidth);
    const ui::Color c = key.colour;
    return hash * 31 + ((std::size_t{c.r} << 24) | (std::size_t{c.g} << 16) | (c.b << 8) | c.a);
  }
};

// Rounded rectangles, ellipses and their outlines rasterised once into textures:
// filling triangles on the software renderer every frame costs many times copying
// a ready picture. The colour is part of the picture, as a tinted copy is slow there too.
// Each is kept as its parts (SparsePicture): a panel's equal rows once, an outline's empty
// middle not at all.
class ShapeCache {
 public:
  using Cache = draw::LruCache<ShapeKey, std::shared_ptr<SparsePicture>, ShapeKeyHash>;
  // A window over the main screen's translucent panels took about 10 MB of them as whole
  // pictures; fewer and every frame rasterised them all anew, one evicting the next.
  static constexpr Cache::Limits kLimits{256, std::size_t{24} << 20};

  explicit ShapeCache(SDL_Renderer* renderer, Cache::Limits limits = kLimits)
      : renderer_(renderer), cache_(limits) {}

  // The picture of `key`; null when it cannot be made.
  std::shared_ptr<SparsePicture> get(const ShapeKey& key);
  Cache::Stats stats() const { return cache_.stats(); }
  void clear() { cache_.clear(); }

 private:
  SDL_Renderer* renderer_;
  Cache cache_;
};

}  // namespace sdl
