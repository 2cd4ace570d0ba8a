#include "platform/sdl/Texture.h"

#include <SDL.h>

#include "platform/engine/DebugLog.h"
#include "platform/sdl/SdlError.h"

namespace sdl {

std::shared_ptr<Texture> Texture::fromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (!renderer || !surface) return nullptr;
  SDL_Texture* handle = SDL_CreateTextureFromSurface(renderer, surface);
  if (!handle) {
    engine::log().error("cannot make a {}x{} texture: {}", surface->w, surface->h, lastSdlError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
  return std::shared_ptr<Texture>(new Texture(handle, {surface->w, surface->h}));
}

Texture::~Texture() {
  SDL_DestroyTexture(handle_);
}

}  // namespace sdl
