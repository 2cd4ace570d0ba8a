#include "platform/sdl/Texture.h"

#include <SDL.h>

#include "platform/engine/DebugLog.h"
#include "platform/sdl/SdlError.h"
#include "platform/sdl/SurfacePtr.h"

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

std::uint32_t Texture::opaqueFormat(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
    if (SDL_Window* window = SDL_RenderGetWindow(renderer)) {
      const Uint32 format = SDL_GetWindowPixelFormat(window);
      if (SDL_BYTESPERPIXEL(format) == 4 && !SDL_ISPIXELFORMAT_ALPHA(format)) return format;
    }
  }
  return SDL_PIXELFORMAT_ARGB8888;
}

std::shared_ptr<Texture> Texture::fromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (!renderer || !surface) return nullptr;
  const bool opaque = everyPixelOpaque(surface);
  SurfacePtr converted;
  if (const std::uint32_t format = opaqueFormat(renderer);
      opaque && surface->format->format != format) {
    converted.reset(SDL_ConvertSurfaceFormat(surface, format, 0));
    if (converted) surface = converted.get();
  }
  SDL_Texture* handle = SDL_CreateTextureFromSurface(renderer, surface);
  if (!handle) {
    engine::log().error("cannot make a {}x{} texture: {}", surface->w, surface->h, lastSdlError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
  return std::shared_ptr<Texture>(new Texture(handle, {surface->w, surface->h}, opaque));
}

Texture::~Texture() {
  SDL_DestroyTexture(handle_);
}

}  // namespace sdl
