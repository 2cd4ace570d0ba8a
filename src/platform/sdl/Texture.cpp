#include "platform/sdl/Texture.h"

#include <SDL.h>

#include "platform/engine/DebugLog.h"
#include "platform/sdl/SdlError.h"

namespace sdl {

namespace {

bool everyPixelOpaque(SDL_Surface* surface) {
  if (!surface->format->Amask) return true;
  if (surface->format->BytesPerPixel != 4) return false;
  SDL_LockSurface(surface);
  bool opaque = true;
  const Uint32 alpha = surface->format->Amask;
  for (int y = 0; y < surface->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] & alpha) != alpha) {
        opaque = false;
        break;
      }
    }
  }
  SDL_UnlockSurface(surface);
  return opaque;
}

}  // namespace

std::shared_ptr<Texture> Texture::fromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (!renderer || !surface) return nullptr;
  SDL_Texture* handle = SDL_CreateTextureFromSurface(renderer, surface);
  if (!handle) {
    engine::log().error("cannot make a {}x{} texture: {}", surface->w, surface->h, lastSdlError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
  return std::shared_ptr<Texture>(
      new Texture(handle, {surface->w, surface->h}, everyPixelOpaque(surface)));
}

Texture::~Texture() {
  SDL_DestroyTexture(handle_);
}

}  // namespace sdl
