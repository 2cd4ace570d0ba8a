#include "platform/sdl/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/DebugLog.h"
#include "platform/sdl/SdlError.h"
#include "platform/sdl/SurfacePtr.h"

namespace sdl {

namespace {

struct Coverage {
  bool opaque = true;
  ui::RectI content;  // around the pixels that are not wholly transparent
};

// Without `findContent` the scan stops at the first pixel that is not opaque and the
// content is the whole surface.
Coverage coverageOf(SDL_Surface* surface, bool findContent) {
  const ui::RectI whole{0, 0, surface->w, surface->h};
  if (!surface->format->Amask) return {true, whole};
  if (surface->format->BytesPerPixel != 4) return {false, whole};
  SDL_LockSurface(surface);
  const Uint32 alpha = surface->format->Amask;
  bool opaque = true;
  int left = surface->w, right = -1, top = surface->h, bottom = -1;
  for (int y = 0; y < surface->h && (opaque || findContent); ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      const Uint32 a = row[x] & alpha;
      if (a != alpha) {
        opaque = false;
        if (!findContent) break;
      }
      if (a == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = y;
    }
  }
  SDL_UnlockSurface(surface);
  if (!findContent) return {opaque, whole};
  if (right < 0) return {false, {}};
  return {opaque, {left, top, right - left + 1, bottom - top + 1}};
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

std::shared_ptr<Texture> Texture::fromSurface(SDL_Renderer* renderer, SDL_Surface* surface,
                                              bool findContent) {
  if (!renderer || !surface) return nullptr;
  const Coverage coverage = coverageOf(surface, findContent);
  const bool opaque = coverage.opaque;
  SurfacePtr converted;
  // Only opaque surfaces are converted, because the window's format has no alpha to keep. If the
  // conversion fails, the texture is made from the surface as it came.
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
  return std::shared_ptr<Texture>(
      new Texture(handle, {surface->w, surface->h}, opaque, coverage.content));
}

std::shared_ptr<Texture> Texture::fromTarget(SDL_Renderer* renderer, SDL_Texture* handle,
                                             bool opaque) {
  int width = 0, height = 0;
  SDL_QueryTexture(handle, nullptr, nullptr, &width, &height);
  ui::RectI content{0, 0, width, height};
  if (!opaque) {
    // Read while it is still the target: only then can its pixels be read back.
    SurfacePtr pixels(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!pixels || SDL_GetRenderTarget(renderer) != handle ||
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels,
                             pixels->pitch) != 0) {
      SDL_DestroyTexture(handle);
      return nullptr;
    }
    const Coverage coverage = coverageOf(pixels.get(), true);
    opaque = coverage.opaque;
    content = coverage.content;
  }
  SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
  return std::shared_ptr<Texture>(new Texture(handle, {width, height}, opaque, content));
}

Texture::Placement Texture::placedAt(const ui::RectI& source, float x, float y) const {
  const ui::RectI shown = content_.intersection(source);
  return {shown,
          {static_cast<int>(std::lround(x)) + shown.x - source.x,
           static_cast<int>(std::lround(y)) + shown.y - source.y, shown.width, shown.height}};
}

Texture::~Texture() {
  SDL_DestroyTexture(handle_);
}

}  // namespace sdl
