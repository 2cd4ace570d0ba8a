#include "platform/sdl/FramePainter.h"

#include <SDL.h>

#include "platform/engine/DebugLog.h"
#include "platform/sdl/Canvas.h"
#include "platform/sdl/DamageRegion.h"
#include "platform/sdl/SdlError.h"

namespace sdl {

FramePainter::FramePainter(Canvas& canvas) : canvas_(canvas), renderer_(canvas) {}

FramePainter::~FramePainter() {
  if (frame_) SDL_DestroyTexture(frame_);
}

void FramePainter::reset() {
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = nullptr;
  valid_ = false;
  shown_.clear();
}

bool FramePainter::keepFrame(SizeI size) {
  if (frame_ && frameSize_ == size) return true;
  reset();
  SDL_Renderer* renderer = canvas_.renderer();
  if (!SDL_RenderTargetSupported(renderer)) return false;
  frame_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                             size.width, size.height);
  if (!frame_) {
    engine::log().warn("cannot keep the frame in a texture ({}); drawing it whole", lastSdlError());
    return false;
  }
  // Copied out as it is: the frame is opaque.
  SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
  frameSize_ = size;
  return true;
}

bool FramePainter::paint(const ui::Root& root, bool exposed) {
  DrawList next;
  renderer_.record(root, next);
  const SizeI size = canvas_.outputSize();
  if (!keepFrame(size)) {
    // No texture to keep the frame in: draw it whole when it changed.
    const bool changed = exposed || !valid_ || next.commands() != shown_.commands();
    shown_ = std::move(next);
    valid_ = true;
    if (!changed) return false;
    canvas_.clear(renderer_.background());
    lastCommands_ = shown_.play(canvas_);
    lastArea_ = static_cast<double>(size.width) * size.height;
    return true;
  }

  DamageRegion damage(size);
  if (valid_) {
    DrawList::difference(shown_, next, damage);
  } else {
    damage.addWhole();
  }
  shown_ = std::move(next);
  valid_ = true;
  lastArea_ = damage.area();
  lastCommands_ = 0;
  if (damage.empty() && !exposed) return false;

  SDL_Renderer* renderer = canvas_.renderer();
  if (!damage.empty()) {
    SDL_SetRenderTarget(renderer, frame_);
    for (const RectF& area : damage.rects()) {
      canvas_.fillRect(area, renderer_.background());
      lastCommands_ += shown_.play(canvas_, area);
    }
    SDL_SetRenderTarget(renderer, nullptr);
  }
  copyOut();
  return true;
}

void FramePainter::copyOut() const {
  SDL_RenderCopy(canvas_.renderer(), frame_, nullptr, nullptr);
}

}  // namespace sdl
