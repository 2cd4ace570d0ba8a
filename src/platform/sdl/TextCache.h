#pragma once

#include <memory>
#include <string>

#include "platform/draw/LruCache.h"
#include "platform/draw/TextKey.h"
#include "platform/draw/TextSizes.h"
#include "platform/sdl/Font.h"
#include "platform/sdl/Texture.h"
#include "platform/ui/Color.h"

struct SDL_Renderer;

namespace sdl {

// A string rasterised once: its glyphs in the key's colour, and for an outlined
// style the stroke to draw under them, both of `size`.
struct RenderedText {
  std::shared_ptr<Texture> fill;
  std::shared_ptr<Texture> stroke;
  ui::SizeI size;
};

// Rendered strings of one renderer, so no string is rasterised per frame
// (SDL_ttf keeps only a few glyphs). Least recently drawn strings go first.
class TextCache final : public draw::TextSizes {
 public:
  using Cache = draw::LruCache<draw::TextKey, RenderedText, draw::TextKeyHash>;

  static constexpr Cache::Limits kLimits{1024, std::size_t{16} << 20};

  TextCache(SDL_Renderer* renderer, Font& font, Cache::Limits limits = kLimits);

  // The texture of `key`, rendered on first use; `fill` is null for empty text.
  const RenderedText& get(const draw::TextKey& key);
  ui::SizeI textSize(const draw::TextKey& key) override { return get(key).size; }
  Cache::Stats stats() const { return cache_.stats(); }
  void clear() { cache_.clear(); }
  Font& font() { return font_; }

 private:
  RenderedText render(const draw::TextKey& key);

  SDL_Renderer* renderer_;
  Font& font_;
  Cache cache_;
};

}  // namespace sdl
