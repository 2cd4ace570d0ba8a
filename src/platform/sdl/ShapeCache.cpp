#include "platform/sdl/ShapeCache.h"

#include <SDL.h>

#include "platform/sdl/ShapeOutline.h"

namespace sdl {

std::shared_ptr<SparsePicture> ShapeCache::get(const ShapeKey& key) {
  if (auto* found = cache_.find(key)) return *found;
  if (key.size.width <= 0 || key.size.height <= 0) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, key.size.width, key.size.height, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  SDL_FillRect(surface, nullptr, 0);
  if (SDL_Renderer* painter = SDL_CreateSoftwareRenderer(surface)) {
    // Written, not blended: the shape's colour where it is, transparent elsewhere.
    SDL_SetRenderDrawBlendMode(painter, SDL_BLENDMODE_NONE);
    const ui::Rect box{0, 0, static_cast<float>(key.size.width),
                       static_cast<float>(key.size.height)};
    if (key.kind == ShapeKey::Kind::RoundedRect && key.radius < 0.5f && key.lineWidth <= 0) {
      SDL_SetRenderDrawColor(painter, key.colour.r, key.colour.g, key.colour.b, key.colour.a);
      SDL_RenderClear(painter);
    } else if (key.kind == ShapeKey::Kind::Ellipse) {
      ShapeOutline::ellipse(painter, box, key.lineWidth, key.colour);
    } else {
      ShapeOutline::roundedRect(painter, box, key.radius, key.lineWidth, key.colour);
    }
    SDL_RenderPresent(painter);
    SDL_DestroyRenderer(painter);
  }
  std::shared_ptr<SparsePicture> shape = SparsePicture::fromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!shape) return nullptr;
  return cache_.insert(key, shape, shape->bytes());
}

}  // namespace sdl
