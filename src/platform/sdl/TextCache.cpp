#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/sdl/SurfacePtr.h"

namespace sdl {

namespace {

int alignedX(text::TextAlign align, int blockWidth, int lineWidth) {
  switch (align) {
    case text::TextAlign::Left:
      return 0;
    case text::TextAlign::Centre:
      return (blockWidth - lineWidth) / 2;
    case text::TextAlign::Right:
      return blockWidth - lineWidth;
  }
  return 0;
}

// Draws the block's lines in `colour` onto a transparent surface, `inset` pixels in.
SurfacePtr rasterise(TTF_Font* font, const TextBlock& block, text::TextAlign align, int inset,
                     ui::Color colour) {
  SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, block.size.width, block.size.height, 32,
                                                   SDL_PIXELFORMAT_ARGB8888));
  if (!target || !font) return nullptr;
  SDL_FillRect(target.get(), nullptr, 0);
  const SDL_Color ink{colour.r, colour.g, colour.b, 255};
  for (std::size_t i = 0; i < block.lines.size(); ++i) {
    if (block.lines[i].empty()) continue;
    SurfacePtr line(TTF_RenderUTF8_Blended(font, block.lines[i].c_str(), ink));
    if (!line) continue;
    // Copy, not blend: blending onto transparent pixels would darken the glyph edges.
    SDL_SetSurfaceBlendMode(line.get(), SDL_BLENDMODE_NONE);
    SDL_Rect where{alignedX(align, block.size.width, block.lineWidths[i]) + inset,
                   static_cast<int>(i) * block.lineHeight + inset, line->w, line->h};
    SDL_BlitSurface(line.get(), nullptr, target.get(), &where);
  }
  return target;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, Font& font, Cache::Limits limits)
    : renderer_(renderer), font_(font), cache_(limits) {}

const RenderedText& TextCache::get(const draw::TextKey& key) {
  if (RenderedText* found = cache_.find(key)) return *found;
  RenderedText rendered = render(key);
  const std::size_t bytes = (rendered.fill ? rendered.fill->bytes() : 0) +
                            (rendered.stroke ? rendered.stroke->bytes() : 0);
  return cache_.insert(key, std::move(rendered), bytes);
}

RenderedText TextCache::render(const draw::TextKey& key) {
  RenderedText rendered;
  if (key.text.empty()) return rendered;
  const TextBlock block = font_.layout(key.text, key.style, key.wrapWidth);
  rendered.size = block.size;
  if (block.size.width <= 0 || block.size.height <= 0) return rendered;

  text::TextStyle fillStyle = key.style;
  fillStyle.outline = 0;
  const int outline = std::max(0, key.style.outline);
  SurfacePtr fill = rasterise(font_.handle(fillStyle), block, key.style.align, outline, key.colour);
  rendered.fill = Texture::fromSurface(renderer_, fill.get());
  if (outline > 0) {
    SurfacePtr stroke =
        rasterise(font_.handle(key.style), block, key.style.align, 0, key.strokeColour);
    rendered.stroke = Texture::fromSurface(renderer_, stroke.get());
  }
  return rendered;
}

}  // namespace sdl
