#include "platform/sdl/Canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace sdl {

namespace {

SDL_FRect frect(const ui::Rect& rect) {
  return {rect.x, rect.y, rect.width, rect.height};
}

// The whole pixels the software renderer covers for `rect`: it truncates each number.
ui::RectI truncated(const ui::Rect& rect) {
  return {static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
          static_cast<int>(rect.height)};
}

}  // namespace

Canvas::Canvas(SDL_Renderer* renderer, Font& font)
    : renderer_(renderer),
      font_(font),
      texts_(renderer, font),
      images_(renderer),
      shapes_(renderer) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

Canvas::~Canvas() {
  if (movingTexture_) SDL_DestroyTexture(movingTexture_);
}

bool Canvas::movePixels(const ui::RectI& from, const ui::RectI& to) {
  assert(from.width == to.width && from.height == to.height && "pixels move, not stretch");
  assert(clips_.empty() && "moved as they are, whatever the clip");
  if (from.empty()) return true;
  // SDL cannot copy a target onto itself: the pixels travel through a texture.
  if (!movingTexture_ || movingSize_.width < from.width || movingSize_.height < from.height) {
    if (movingTexture_) SDL_DestroyTexture(movingTexture_);
    movingSize_ = {std::max(from.width, movingSize_.width),
                   std::max(from.height, movingSize_.height)};
    movingTexture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                          movingSize_.width, movingSize_.height);
    if (!movingTexture_) return false;
    SDL_SetTextureBlendMode(movingTexture_, SDL_BLENDMODE_NONE);
  }
  moving_.resize(static_cast<std::size_t>(from.width) * from.height);
  const SDL_Rect source{from.x, from.y, from.width, from.height};
  const SDL_Rect part{0, 0, from.width, from.height};
  const SDL_Rect dest{to.x, to.y, to.width, to.height};
  const int pitch = from.width * 4;
  if (SDL_RenderReadPixels(renderer_, &source, SDL_PIXELFORMAT_ARGB8888, moving_.data(), pitch) !=
          0 ||
      SDL_UpdateTexture(movingTexture_, &part, moving_.data(), pitch) != 0) {
    return false;
  }
  if (SDL_RenderCopy(renderer_, movingTexture_, &part, &dest) != 0) return false;
  counts_.copied += shownArea(to);
  return true;
}

ui::SizeI Canvas::outputSize() const {
  ui::SizeI size;
  SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
  return size;
}

void Canvas::clear(ui::Color colour) {
  SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
  SDL_RenderClear(renderer_);
}

void Canvas::fillRect(const ui::Rect& rect, ui::Color colour) {
  if (rect.empty() || colour.a == 0) return;
  // The software renderer blends a filled rectangle pixel by pixel in plain C; a
  // translucent picture of it is blended several times faster.
  if (colour.a < 255 && rect.width * rect.height >= kBlendedFillArea) {
    return drawShape({ShapeKey::Kind::RoundedRect, {}, 0, 0, colour}, rect);
  }
  SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
  const SDL_FRect area = frect(rect);
  const ui::RectI pixels = truncated(rect);
  (colour.a == 255 ? counts_.copied : counts_.blended) +=
      shownArea({pixels.x, pixels.y, std::max(pixels.width, 1), std::max(pixels.height, 1)});
  // An opaque colour is written, not blended: the software renderer blends every pixel.
  if (colour.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRectF(renderer_, &area);
  if (colour.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Canvas::strokeRect(const ui::Rect& rect, ui::Color colour, float lineWidth) {
  if (rect.empty() || lineWidth <= 0) return;
  const float line = std::min({lineWidth, rect.width / 2, rect.height / 2});
  fillRect({rect.x, rect.y, rect.width, line}, colour);
  fillRect({rect.x, rect.y + rect.height - line, rect.width, line}, colour);
  fillRect({rect.x, rect.y + line, line, rect.height - 2 * line}, colour);
  fillRect({rect.x + rect.width - line, rect.y + line, line, rect.height - 2 * line}, colour);
}

void Canvas::fillEllipse(const ui::Rect& rect, ui::Color colour) {
  if (rect.empty() || colour.a == 0) return;
  drawShape({ShapeKey::Kind::Ellipse, {}, 0, 0, colour}, rect);
}

void Canvas::strokeEllipse(const ui::Rect& rect, ui::Color colour, float lineWidth) {
  if (rect.empty() || colour.a == 0 || lineWidth <= 0) return;
  drawShape({ShapeKey::Kind::Ellipse, {}, 0, lineWidth, colour}, rect);
}

void Canvas::fillRoundedRect(const ui::Rect& rect, float radius, ui::Color colour) {
  if (rect.empty() || colour.a == 0) return;
  radius = std::min({radius, rect.width / 2, rect.height / 2});
  if (radius < 0.5f) return fillRect(rect, colour);
  drawShape({ShapeKey::Kind::RoundedRect, {}, radius, 0, colour}, rect);
}

void Canvas::strokeRoundedRect(const ui::Rect& rect, float radius, ui::Color colour,
                               float lineWidth) {
  if (rect.empty() || colour.a == 0 || lineWidth <= 0) return;
  radius = std::min({radius, rect.width / 2, rect.height / 2});
  if (radius < 0.5f) return strokeRect(rect, colour, lineWidth);
  drawShape({ShapeKey::Kind::RoundedRect, {}, radius, std::min(lineWidth, radius), colour}, rect);
}

void Canvas::drawShape(ShapeKey key, const ui::Rect& rect) {
  // At whole pixels, so one mask serves the shape wherever it stands.
  const auto left = static_cast<float>(std::lround(rect.x));
  const auto top = static_cast<float>(std::lround(rect.y));
  const auto right = static_cast<float>(std::lround(rect.x + rect.width));
  const auto bottom = static_cast<float>(std::lround(rect.y + rect.height));
  key.size = {static_cast<int>(right - left), static_cast<int>(bottom - top)};
  if (key.size.width <= 0 || key.size.height <= 0) return;
  const std::shared_ptr<SparsePicture> shape = shapes_.get(key);
  if (!shape) return;
  for (const SparsePicture::Piece& piece : shape->pieces()) {
    const ui::SizeI size = piece.texture->size();
    const float x = left + static_cast<float>(piece.at.width);
    // A run of equal rows is its few rows drawn again down to its end.
    for (int row = 0; row < piece.rows; row += size.height) {
      const auto rows = static_cast<float>(std::min(size.height, piece.rows - row));
      const auto width = static_cast<float>(size.width);
      const ui::Rect dest{x, top + static_cast<float>(piece.at.height + row), width, rows};
      if (mayShow(dest))
        drawTexture(*piece.texture, {0, 0, width, rows}, dest, {255, 255, 255, 255});
    }
  }
}

void Canvas::drawTexture(const Texture& texture, const ui::Rect& dest, ui::Color tint) {
  const ui::SizeI size = texture.size();
  drawTexture(texture, {0, 0, static_cast<float>(size.width), static_cast<float>(size.height)},
              dest, tint);
}

void Canvas::drawTexture(const Texture& texture, const ui::Rect& source, const ui::Rect& dest,
                         ui::Color tint) {
  if (dest.empty() || tint.a == 0) return;
  SDL_SetTextureColorMod(texture.handle(), tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture.handle(), tint.a);
  SDL_SetTextureBlendMode(texture.handle(), texture.opaque() && tint.a == 255
                                                ? SDL_BLENDMODE_NONE
                                                : SDL_BLENDMODE_BLEND);
  const SDL_Rect from{static_cast<int>(source.x), static_cast<int>(source.y),
                      static_cast<int>(source.width), static_cast<int>(source.height)};
  if (withinAPixel(dest, source.width, source.height)) {
    // Only what is not wholly transparent: the rest would leave every pixel as it is.
    const Texture::Placement shown =
        texture.placedAt({from.x, from.y, from.w, from.h}, dest.x, dest.y);
    if (shown.source.empty()) return;
    const SDL_Rect part{shown.source.x, shown.source.y, shown.source.width, shown.source.height};
    const SDL_Rect to{shown.dest.x, shown.dest.y, shown.dest.width, shown.dest.height};
    SDL_RenderCopy(renderer_, texture.handle(), &part, &to);
    // A colour mod, or an alpha mod over the picture's own alpha, takes SDL's generic blitter.
    const bool slow =
        tint.r != 255 || tint.g != 255 || tint.b != 255 || (tint.a != 255 && !texture.opaque());
    (slow                                ? counts_.slow
     : texture.opaque() && tint.a == 255 ? counts_.copied
                                         : counts_.blended) += shownArea(shown.dest);
    return;
  }
  const SDL_FRect to = frect(dest);
  counts_.slow += shownArea(truncated(dest));
  SDL_RenderCopyF(renderer_, texture.handle(), &from, &to);
}

ui::SizeI Canvas::drawText(const draw::TextKey& key, float x, float y, ui::Color colour,
                           ui::Color strokeColour) {
  // The key names the colours the string is rasterised in (the stroke's only when it has one).
  const auto opaque = [](ui::Color c) { return ui::Color{c.r, c.g, c.b, 255}; };
  const ui::Color stroke =
      key.style.outline > 0 ? opaque(strokeColour) : draw::TextKey{}.strokeColour;
  const bool keyed = key.colour == opaque(colour) && key.strokeColour == stroke;
  draw::TextKey coloured;
  if (!keyed) {
    coloured = key;
    coloured.colour = opaque(colour);
    coloured.strokeColour = stroke;
  }
  const RenderedText& text = texts_.get(keyed ? key : coloured);
  const ui::Rect where{std::round(x), std::round(y), static_cast<float>(text.size.width),
                       static_cast<float>(text.size.height)};
  if (text.stroke) drawTexture(*text.stroke, where, {255, 255, 255, strokeColour.a});
  if (text.fill) drawTexture(*text.fill, where, {255, 255, 255, colour.a});
  return text.size;
}

bool Canvas::drawImage(const std::string& file, const ui::Rect& dest, ui::Color tint, bool grey,
                       std::optional<ui::SizeI> rasterSize) {
  if (dest.empty()) return true;
  const ui::SizeI size = rasterSize.value_or(ui::SizeI{static_cast<int>(std::lround(dest.width)),
                                                       static_cast<int>(std::lround(dest.height))});
  std::shared_ptr<Texture> texture = images_.get(file, size, grey);
  if (!texture) return false;
  const ui::Color shown = grey ? tint.greyed() : tint;
  const ui::SizeI own = texture->size();
  const bool stretched =
      !withinAPixel(dest, static_cast<float>(own.width), static_cast<float>(own.height));
  const bool tinted = shown.r != 255 || shown.g != 255 || shown.b != 255;
  if (stretched || tinted) {
    // Stretched, SDL draws it over whole pixels, truncating each number.
    const ui::RectI at = truncated(dest);
    const ui::SizeI drawn = stretched ? ui::SizeI{at.width, at.height} : own;
    if (const std::shared_ptr<Texture> copy =
            images_.variant(ImageCache::keyFor(file, size, grey), *texture, drawn, shown)) {
      const ui::Rect where =
          stretched ? ui::Rect{static_cast<float>(at.x), static_cast<float>(at.y),
                               static_cast<float>(at.width), static_cast<float>(at.height)}
                    : dest;
      drawTexture(*copy, where, {255, 255, 255, shown.a});
      return true;
    }
  }
  drawTexture(*texture, dest, shown);
  return true;
}

void Canvas::pushClip(const ui::Rect& rect) {
  clips_.push_back(clips_.empty() ? rect : clips_.back().intersection(rect));
  applyClip();
}

void Canvas::popClip() {
  assert(!clips_.empty() && "popClip without its pushClip");
  // Where assert is compiled out, an unmatched call does nothing.
  if (clips_.empty()) return;
  clips_.pop_back();
  applyClip();
}

bool Canvas::mayShow(const ui::Rect& rect) const {
  if (clips_.empty()) return true;
  const ui::Rect& clip = clips_.back();
  return rect.x < clip.x + clip.width && clip.x < rect.x + rect.width &&
         rect.y < clip.y + clip.height && clip.y < rect.y + rect.height;
}

std::uint64_t Canvas::shownArea(const ui::RectI& rect) const {
  const ui::SizeI output = outputSize();
  ui::RectI shown = rect.intersection({0, 0, output.width, output.height});
  if (!clips_.empty()) shown = shown.intersection(clipPixels_);
  return shown.empty() ? 0 : static_cast<std::uint64_t>(shown.width) * shown.height;
}

void Canvas::applyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const ui::Rect& clip = clips_.back();
  const int left = static_cast<int>(std::floor(clip.x));
  const int top = static_cast<int>(std::floor(clip.y));
  const int right = static_cast<int>(std::ceil(clip.x + clip.width));
  const int bottom = static_cast<int>(std::ceil(clip.y + clip.height));
  // SDL treats an empty clip rectangle as "no clip", so an empty clip becomes one off-screen pixel.
  const SDL_Rect area =
      clip.empty() ? SDL_Rect{-2, -2, 1, 1} : SDL_Rect{left, top, right - left, bottom - top};
  clipPixels_ = {area.x, area.y, area.w, area.h};
  SDL_RenderSetClipRect(renderer_, &area);
}

}  // namespace sdl
