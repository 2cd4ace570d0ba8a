#include "platform/sdl/SparsePicture.h"

#include <SDL.h>

#include <cassert>
#include <cstring>
#include <utility>

#include "platform/sdl/SurfacePtr.h"

namespace sdl {

namespace {

const Uint32* rowOf(const SDL_Surface& surface, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                         static_cast<std::ptrdiff_t>(y) * surface.pitch);
}

bool sameRows(const SDL_Surface& surface, int a, int b) {
  return std::memcmp(rowOf(surface, a), rowOf(surface, b),
                     static_cast<std::size_t>(surface.w) * 4) == 0;
}

// Rows of the picture that become one piece (or one piece a span): a run of equal rows keeps
// only its first kRunRows.
struct Band {
  int top = 0;
  int kept = 0;  // rows its pieces hold
  int rows = 0;  // rows it covers
};

std::vector<Band> bandsOf(const SDL_Surface& surface) {
  std::vector<Band> bands;
  bool lastIsRun = false;
  for (int y = 0; y < surface.h;) {
    int end = y + 1;
    while (end < surface.h && sameRows(surface, y, end))
      ++end;
    const int run = end - y;
    if (run > SparsePicture::kRunRows) {
      bands.push_back({y, SparsePicture::kRunRows, run});
      lastIsRun = true;
    } else if (!bands.empty() && !lastIsRun) {
      bands.back().kept += run;
      bands.back().rows += run;
    } else {
      bands.push_back({y, run, run});
      lastIsRun = false;
    }
    y = end;
  }
  return bands;
}

// The column spans [left, right) of `band` with a pixel that is not wholly transparent,
// parted where at least kGapColumns columns hold none.
std::vector<std::pair<int, int>> spansOf(const SDL_Surface& surface, const Band& band) {
  const Uint32 alpha = surface.format->Amask;
  std::vector<bool> shown(static_cast<std::size_t>(surface.w), false);
  for (int y = band.top; y < band.top + band.kept; ++y) {
    const Uint32* row = rowOf(surface, y);
    for (int x = 0; x < surface.w; ++x)
      if (row[x] & alpha) shown[static_cast<std::size_t>(x)] = true;
  }
  std::vector<std::pair<int, int>> spans;
  for (int x = 0; x < surface.w; ++x) {
    if (!shown[static_cast<std::size_t>(x)]) continue;
    if (!spans.empty() && x - spans.back().second < SparsePicture::kGapColumns) {
      spans.back().second = x + 1;
    } else {
      spans.emplace_back(x, x + 1);
    }
  }
  return spans;
}

}  // namespace

std::unique_ptr<SparsePicture> SparsePicture::fromSurface(SDL_Renderer* renderer,
                                                          SDL_Surface* surface) {
  assert(surface && surface->format->format == SDL_PIXELFORMAT_ARGB8888 &&
         "the pieces are cut from 32-bit pixels with alpha");
  std::unique_ptr<SparsePicture> picture(new SparsePicture({surface->w, surface->h}));
  SDL_LockSurface(surface);
  for (const Band& band : bandsOf(*surface)) {
    for (const auto& [left, right] : spansOf(*surface, band)) {
      SurfacePtr part(
          SDL_CreateRGBSurfaceWithFormat(0, right - left, band.kept, 32, SDL_PIXELFORMAT_ARGB8888));
      if (!part) {
        SDL_UnlockSurface(surface);
        return nullptr;
      }
      for (int y = 0; y < band.kept; ++y) {
        std::memcpy(
            static_cast<Uint8*>(part->pixels) + static_cast<std::ptrdiff_t>(y) * part->pitch,
            rowOf(*surface, band.top + y) + left, static_cast<std::size_t>(right - left) * 4);
      }
      std::shared_ptr<Texture> texture = Texture::fromSurface(renderer, part.get());
      if (!texture) {
        SDL_UnlockSurface(surface);
        return nullptr;
      }
      picture->pieces_.push_back({std::move(texture), {left, band.top}, band.rows});
    }
  }
  SDL_UnlockSurface(surface);
  return picture;
}

std::size_t SparsePicture::bytes() const {
  std::size_t total = 0;
  for (const Piece& piece : pieces_)
    total += piece.texture->bytes();
  return total;
}

}  // namespace sdl
