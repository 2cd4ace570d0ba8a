#include "platform/sdl/web/CanvasPresenter.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace sdl {

namespace {

// The canvas's pixels, as SDL's own present reaches them (its 2D context), drawn from an
// ImageData that lies over the surface in the wasm memory: made again only when the surface
// or the memory (grown) moved. Each rectangle is one putImageData with a dirty rectangle.
// JavaScript: the formatter would split its operators.
// clang-format off
EM_JS(void, xiantu_put_rects, (const void* pixels, int width, int height, const int* rects, int count), {
  const canvas = Module['canvas'];
  const shown = Module.xiantuCanvas || (Module.xiantuCanvas = {});
  if (shown.canvas !== canvas) {
    shown.canvas = canvas;
    shown.context = canvas.getContext('2d');
    shown.image = null;
  }
  if (!shown.image || shown.pixels !== pixels || shown.image.width !== width ||
      shown.image.height !== height || shown.image.data.buffer !== HEAPU8.buffer) {
    shown.pixels = pixels;
    shown.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4),
                                width, height);
  }
  for (let i = 0; i < count; ++i) {
    const at = (rects >> 2) + 4 * i;
    shown.context.putImageData(shown.image, 0, 0, HEAP32[at], HEAP32[at + 1], HEAP32[at + 2],
                               HEAP32[at + 3]);
  }
});
// clang-format on

}  // namespace

void CanvasPresenter::show(SDL_Surface& surface, const std::vector<SDL_Rect>& rects) {
  // Four bytes a pixel in the canvas's order (red first); the fourth is opacity to the canvas.
  assert(surface.format->BytesPerPixel == 4 && surface.format->Rmask == 0x000000ff &&
         surface.pitch == surface.w * 4 &&
         "the browser's window surface is XBGR8888, rows unpadded");
  std::vector<SDL_Rect> shown;
  shown.reserve(rects.size());
  auto* pixels = static_cast<std::uint32_t*>(surface.pixels);
  const SDL_Rect whole{0, 0, surface.w, surface.h};
  for (const SDL_Rect& rect : rects) {
    SDL_Rect inside;
    if (!SDL_IntersectRect(&rect, &whole, &inside)) continue;
    // The fourth byte is padding to SDL, left as the blits left it; the canvas needs it opaque.
    for (int y = inside.y; y < inside.y + inside.h; ++y) {
      std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * surface.w + inside.x;
      std::for_each(row, row + inside.w, [](std::uint32_t& pixel) { pixel |= 0xff000000u; });
    }
    shown.push_back(inside);
  }
  if (shown.empty()) return;
  static_assert(sizeof(SDL_Rect) == 4 * sizeof(int), "the page reads rectangles as four ints");
  xiantu_put_rects(surface.pixels, surface.w, surface.h, &shown.front().x,
                   static_cast<int>(shown.size()));
}

}  // namespace sdl
