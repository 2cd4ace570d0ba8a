#pragma once

#include <memory>
#include <string>

#include "platform/sdl/Font.h"
#include "platform/sdl/LruCache.h"
#include "platform/sdl/Texture.h"

struct SDL_Renderer;

namespace sdl {

struct TextKey {
  std::string text;
  TextStyle style;
  int wrapWidth = 0;  // pixels; 0 keeps every paragraph on one line

  bool operator==(const TextKey&) const = default;
};

struct TextKeyHash {
  std::size_t operator()(const TextKey& key) const {
    return std::hash<std::string>()(key.text) * 31 * 31 + TextStyleHash()(key.style) * 31 +
           std::hash<int>()(key.wrapWidth);
  }
};

// A string rasterised once: white glyphs to tint when drawing, and for an
// outlined style the white stroke to draw under them, both of `size`.
struct RenderedText {
  std::shared_ptr<Texture> fill;
  std::shared_ptr<Texture> stroke;
  SizeI size;
};

// Rendered strings of one renderer, so no string is rasterised per frame
// (SDL_ttf keeps only a few glyphs). Least recently drawn strings go first.
class TextCache {
 public:
  using Cache = LruCache<TextKey, RenderedText, TextKeyHash>;

  TextCache(SDL_Renderer* renderer, Font& font, Cache::Limits limits = {});

  // The texture of `key`, rendered on first use; `fill` is null for empty text.
  const RenderedText& get(const TextKey& key);
  Cache::Stats stats() const { return cache_.stats(); }
  void clear() { cache_.clear(); }
  Font& font() { return font_; }

 private:
  RenderedText render(const TextKey& key);

  SDL_Renderer* renderer_;
  Font& font_;
  Cache cache_;
};

}  // namespace sdl
