#pragma once

#include <memory>
#include <string>

#include "platform/draw/LruCache.h"
#include "platform/sdl/Font.h"
#include "platform/sdl/Texture.h"
#include "platform/ui/Color.h"

struct SDL_Renderer;

namespace sdl {

struct TextKey {
  std::string text;
  text::TextStyle style;
  int wrapWidth = 0;  // pixels; 0 keeps every paragraph on one line
  // Rasterised in these colours (their alpha is applied when drawn): a tinted copy
  // costs the software renderer several times a plain one.
  ui::Color colour{255, 255, 255, 255};
  ui::Color strokeColour{0, 0, 0, 255};

  bool operator==(const TextKey&) const = default;
};

struct TextKeyHash {
  std::size_t operator()(const TextKey& key) const {
    const auto rgb = [](ui::Color c) { return (std::size_t{c.r} << 16) | (c.g << 8) | c.b; };
    std::size_t hash = std::hash<std::string>()(key.text);
    hash = hash * 31 + text::TextStyleHash()(key.style);
    hash = hash * 31 + std::hash<int>()(key.wrapWidth);
    return (hash * 31 + rgb(key.colour)) * 31 + rgb(key.strokeColour);
  }
};

// A string rasterised once: its glyphs in the key's colour, and for an outlined
// style the stroke to draw under them, both of `size`.
struct RenderedText {
  std::shared_ptr<Texture> fill;
  std::shared_ptr<Texture> stroke;
  ui::SizeI size;
};

// Rendered strings of one renderer, so no string is rasterised per frame
// (SDL_ttf keeps only a few glyphs). Least recently drawn strings go first.
class TextCache {
 public:
  using Cache = draw::LruCache<TextKey, RenderedText, TextKeyHash>;

  static constexpr Cache::Limits kLimits{1024, std::size_t{16} << 20};

  TextCache(SDL_Renderer* renderer, Font& font, Cache::Limits limits = kLimits);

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
