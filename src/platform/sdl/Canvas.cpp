#include "platform/sdl/Canvas.h"

#include <SDL.h>

#include <cassert>
#include <cmath>
#include <numbers>

namespace sdl {

namespace {

SDL_FRect frect(const RectF& rect) {
  return {rect.x, rect.y, rect.width, rect.height};
}

SDL_Vertex vertex(float x, float y, Colour colour) {
  return {{x, y}, {colour.r, colour.g, colour.b, colour.a}, {0, 0}};
}

// A convex outline drawn as a triangle fan from its centre.
void fillFan(SDL_Renderer* renderer, float centreX, float centreY,
             const std::vector<SDL_FPoint>& rim, Colour colour) {
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(rim.size() * 3);
  for (std::size_t i = 0; i < rim.size(); ++i) {
    const SDL_FPoint& a = rim[i];
    const SDL_FPoint& b = rim[(i + 1) % rim.size()];
    vertices.push_back(vertex(centreX, centreY, colour));
    vertices.push_back(vertex(a.x, a.y, colour));
    vertices.push_back(vertex(b.x, b.y, colour));
  }
  SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr,
                     0);
}

int segmentsFor(float radius) {
  return std::clamp(static_cast<int>(radius), 8, 64);
}

// A band between two outlines with the same number of points, as triangles.
void fillRing(SDL_Renderer* renderer, const std::vector<SDL_FPoint>& outer,
              const std::vector<SDL_FPoint>& inner, Colour colour) {
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(outer.size() * 6);
  for (std::size_t i = 0; i < outer.size(); ++i) {
    const std::size_t next = (i + 1) % outer.size();
    for (const SDL_FPoint& p :
         {outer[i], outer[next], inner[i], inner[i], outer[next], inner[next]}) {
      vertices.push_back(vertex(p.x, p.y, colour));
    }
  }
  SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr,
                     0);
}

std::vector<SDL_FPoint> ellipseRim(const RectF& rect, int segments) {
  const float rx = rect.width / 2, ry = rect.height / 2;
  const float cx = rect.x + rx, cy = rect.y + ry;
  std::vector<SDL_FPoint> rim;
  for (int i = 0; i < segments; ++i) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / segments;
    rim.push_back({cx + rx * std::cos(angle), cy + ry * std::sin(angle)});
  }
  return rim;
}

std::vector<SDL_FPoint> roundedRectRim(const RectF& rect, float radius, int perCorner) {
  const float left = rect.x + radius, right = rect.x + rect.width - radius;
  const float top = rect.y + radius, bottom = rect.y + rect.height - radius;
  const struct {
    float x, y, start;
  } corners[] = {{right, bottom, 0}, {left, bottom, 0.5f}, {left, top, 1}, {right, top, 1.5f}};
  std::vector<SDL_FPoint> rim;
  for (const auto& corner : corners) {
    for (int i = 0; i <= perCorner; ++i) {
      const float angle =
          std::numbers::pi_v<float> * (corner.start + 0.5f * static_cast<float>(i) / perCorner);
      rim.push_back({corner.x + radius * std::cos(angle), corner.y + radius * std::sin(angle)});
    }
  }
  return rim;
}

RectF inset(const RectF& rect, float by) {
  return {rect.x + by, rect.y + by, std::max(0.0f, rect.width - 2 * by),
          std::max(0.0f, rect.height - 2 * by)};
}

}  // namespace

Canvas::Canvas(SDL_Renderer* renderer, Font& font)
    : renderer_(renderer), font_(font), texts_(renderer, font), images_(renderer) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SizeI Canvas::outputSize() const {
  SizeI size;
  SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
  return size;
}

void Canvas::clear(Colour colour) {
  SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
  SDL_RenderClear(renderer_);
}

void Canvas::fillRect(const RectF& rect, Colour colour) {
  if (rect.empty() || colour.a == 0) return;
  SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
  const SDL_FRect area = frect(rect);
  SDL_RenderFillRectF(renderer_, &area);
}

void Canvas::strokeRect(const RectF& rect, Colour colour, float lineWidth) {
  if (rect.empty() || lineWidth <= 0) return;
  const float line = std::min({lineWidth, rect.width / 2, rect.height / 2});
  fillRect({rect.x, rect.y, rect.width, line}, colour);
  fillRect({rect.x, rect.y + rect.height - line, rect.width, line}, colour);
  fillRect({rect.x, rect.y + line, line, rect.height - 2 * line}, colour);
  fillRect({rect.x + rect.width - line, rect.y + line, line, rect.height - 2 * line}, colour);
}

void Canvas::fillEllipse(const RectF& rect, Colour colour) {
  if (rect.empty() || colour.a == 0) return;
  const int segments = segmentsFor(std::max(rect.width, rect.height) / 2);
  fillFan(renderer_, rect.x + rect.width / 2, rect.y + rect.height / 2, ellipseRim(rect, segments),
          colour);
}

void Canvas::strokeEllipse(const RectF& rect, Colour colour, float lineWidth) {
  if (rect.empty() || colour.a == 0 || lineWidth <= 0) return;
  const int segments = segmentsFor(std::max(rect.width, rect.height) / 2);
  fillRing(renderer_, ellipseRim(rect, segments), ellipseRim(inset(rect, lineWidth), segments),
           colour);
}

void Canvas::fillRoundedRect(const RectF& rect, float radius, Colour colour) {
  if (rect.empty() || colour.a == 0) return;
  radius = std::min({radius, rect.width / 2, rect.height / 2});
  if (radius < 0.5f) return fillRect(rect, colour);
  const int perCorner = std::max(2, segmentsFor(radius) / 4);
  fillFan(renderer_, rect.x + rect.width / 2, rect.y + rect.height / 2,
          roundedRectRim(rect, radius, perCorner), colour);
}

void Canvas::strokeRoundedRect(const RectF& rect, float radius, Colour colour, float lineWidth) {
  if (rect.empty() || colour.a == 0 || lineWidth <= 0) return;
  radius = std::min({radius, rect.width / 2, rect.height / 2});
  if (radius < 0.5f) return strokeRect(rect, colour, lineWidth);
  lineWidth = std::min(lineWidth, radius);
  const int perCorner = std::max(2, segmentsFor(radius) / 4);
  fillRing(renderer_, roundedRectRim(rect, radius, perCorner),
           roundedRectRim(inset(rect, lineWidth), radius - lineWidth, perCorner), colour);
}

void Canvas::drawTexture(const Texture& texture, const RectF& dest, Colour tint) {
  const SizeI size = texture.size();
  drawTexture(texture, {0, 0, static_cast<float>(size.width), static_cast<float>(size.height)},
              dest, tint);
}

void Canvas::drawTexture(const Texture& texture, const RectF& source, const RectF& dest,
                         Colour tint) {
  if (dest.empty() || tint.a == 0) return;
  SDL_SetTextureColorMod(texture.handle(), tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture.handle(), tint.a);
  const SDL_Rect from{static_cast<int>(source.x), static_cast<int>(source.y),
                      static_cast<int>(source.width), static_cast<int>(source.height)};
  const SDL_FRect to = frect(dest);
  SDL_RenderCopyF(renderer_, texture.handle(), &from, &to);
}

SizeI Canvas::drawText(const TextKey& key, float x, float y, Colour colour, Colour strokeColour) {
  const RenderedText& text = texts_.get(key);
  const RectF where{std::round(x), std::round(y), static_cast<float>(text.size.width),
                    static_cast<float>(text.size.height)};
  if (text.stroke) drawTexture(*text.stroke, where, strokeColour);
  if (text.fill) drawTexture(*text.fill, where, colour);
  return text.size;
}

bool Canvas::drawImage(const std::filesystem::path& file, const RectF& dest, Colour tint, bool grey,
                       std::optional<SizeI> rasterSize) {
  if (dest.empty()) return true;
  const SizeI size = rasterSize.value_or(
      SizeI{static_cast<int>(std::lround(dest.width)), static_cast<int>(std::lround(dest.height))});
  std::shared_ptr<Texture> texture = images_.get(file, size, grey);
  if (!texture) return false;
  drawTexture(*texture, dest, grey ? tint.greyed() : tint);
  return true;
}

void Canvas::pushClip(const RectF& rect) {
  clips_.push_back(clips_.empty() ? rect : clips_.back().intersect(rect));
  applyClip();
}

void Canvas::popClip() {
  assert(!clips_.empty() && "popClip without its pushClip");
  if (clips_.empty()) return;
  clips_.pop_back();
  applyClip();
}

bool Canvas::mayShow(const RectF& rect) const {
  if (clips_.empty()) return true;
  const RectF& clip = clips_.back();
  return rect.x < clip.x + clip.width && clip.x < rect.x + rect.width &&
         rect.y < clip.y + clip.height && clip.y < rect.y + rect.height;
}

void Canvas::applyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const RectF& clip = clips_.back();
  const int left = static_cast<int>(std::floor(clip.x));
  const int top = static_cast<int>(std::floor(clip.y));
  const int right = static_cast<int>(std::ceil(clip.x + clip.width));
  const int bottom = static_cast<int>(std::ceil(clip.y + clip.height));
  // SDL treats an empty clip rectangle as "no clip", so an empty clip becomes one off-screen pixel.
  const SDL_Rect area =
      clip.empty() ? SDL_Rect{-2, -2, 1, 1} : SDL_Rect{left, top, right - left, bottom - top};
  SDL_RenderSetClipRect(renderer_, &area);
}

}  // namespace sdl
