#pragma once

#include <vector>

struct SDL_Surface;
struct SDL_Rect;

namespace sdl {

// Shows the changed rectangles of the window's pixels on the page's canvas. SDL's own
// browser present copies the whole surface through JavaScript for any rectangles; this one
// hands the canvas only the rectangles, read in place from the surface's memory.
class CanvasPresenter {
 public:
  static void show(SDL_Surface& surface, const std::vector<SDL_Rect>& rects);
};

}  // namespace sdl
