#include "platform/sdl/ShapeOutline.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace sdl {

namespace {

SDL_Vertex vertex(float x, float y, ui::Color colour) {
  return {{x, y}, {colour.r, colour.g, colour.b, colour.a}, {0, 0}};
}

// A convex outline drawn as a triangle fan from its centre.
void fillFan(SDL_Renderer* renderer, float centreX, float centreY,
             const std::vector<SDL_FPoint>& rim, ui::Color colour) {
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

// About one segment for each pixel of radius, within limits: 5 gives 8, 30 gives 30 and 200 gives
// 64.
int segmentsFor(float radius) {
  return std::clamp(static_cast<int>(radius), 8, 64);
}

// A band between two outlines with the same number of points, as triangles.
void fillRing(SDL_Renderer* renderer, const std::vector<SDL_FPoint>& outer,
              const std::vector<SDL_FPoint>& inner, ui::Color colour) {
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

std::vector<SDL_FPoint> ellipseRim(const ui::Rect& rect, int segments) {
  const float rx = rect.width / 2, ry = rect.height / 2;
  const float cx = rect.x + rx, cy = rect.y + ry;
  std::vector<SDL_FPoint> rim;
  for (int i = 0; i < segments; ++i) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / segments;
    rim.push_back({cx + rx * std::cos(angle), cy + ry * std::sin(angle)});
  }
  return rim;
}

std::vector<SDL_FPoint> roundedRectRim(const ui::Rect& rect, float radius, int perCorner) {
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

ui::Rect inset(const ui::Rect& rect, float by) {
  return {rect.x + by, rect.y + by, std::max(0.0f, rect.width - 2 * by),
          std::max(0.0f, rect.height - 2 * by)};
}

}  // namespace

void ShapeOutline::ellipse(SDL_Renderer* renderer, const ui::Rect& rect, float lineWidth,
                           ui::Color colour) {
  const int segments = segmentsFor(std::max(rect.width, rect.height) / 2);
  if (lineWidth <= 0) {
    fillFan(renderer, rect.x + rect.width / 2, rect.y + rect.height / 2, ellipseRim(rect, segments),
            colour);
    return;
  }
  fillRing(renderer, ellipseRim(rect, segments), ellipseRim(inset(rect, lineWidth), segments),
           colour);
}

void ShapeOutline::roundedRect(SDL_Renderer* renderer, const ui::Rect& rect, float radius,
                               float lineWidth, ui::Color colour) {
  const int perCorner = std::max(2, segmentsFor(radius) / 4);
  if (lineWidth <= 0) {
    fillFan(renderer, rect.x + rect.width / 2, rect.y + rect.height / 2,
            roundedRectRim(rect, radius, perCorner), colour);
    return;
  }
  fillRing(renderer, roundedRectRim(rect, radius, perCorner),
           roundedRectRim(inset(rect, lineWidth), radius - lineWidth, perCorner), colour);
}

}  // namespace sdl
