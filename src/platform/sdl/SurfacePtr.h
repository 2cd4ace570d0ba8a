#pragma once

#include <SDL.h>

#include <memory>

namespace sdl {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
// An SDL surface freed when it goes out of scope.
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace sdl
