#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

struct SDL_Renderer;

namespace sdl {

// Ellipses and rounded rectangles as triangles on a renderer: filled (`lineWidth` 0)
// or as the band of an outline drawn inside the edge, `lineWidth` thick.
class ShapeOutline {
 public:
  static void ellipse(SDL_Renderer* renderer, const ui::Rect& rect, float lineWidth,
                      ui::Color colour);
  // `radius` at least half a pixel, at most half the shorter side; `lineWidth` at most `radius`.
  static void roundedRect(SDL_Renderer* renderer, const ui::Rect& rect, float radius,
                          float lineWidth, ui::Color colour);
};

}  // namespace sdl
