#include "platform/sdl/Underlay.h"

#include <SDL.h>

#include <algorithm>
#include <bit>

#include "platform/draw/DamageRegion.h"
#include "platform/draw/DrawList.h"
#include "platform/sdl/Canvas.h"
#include "platform/sdl/Texture.h"

namespace sdl {

namespace {

// Draws on `target` until it goes out of scope, then on what was the target before.
class TargetScope {
 public:
  TargetScope(SDL_Renderer* renderer, SDL_Texture* target)
      : renderer_(renderer), previous_(SDL_GetRenderTarget(renderer)) {
    SDL_SetRenderTarget(renderer_, target);
  }
  ~TargetScope() { SDL_SetRenderTarget(renderer_, previous_); }
  TargetScope(const TargetScope&) = delete;
  TargetScope& operator=(const TargetScope&) = delete;

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* previous_;
};

}  // namespace

Underlay::~Underlay() {
  if (texture_) SDL_DestroyTexture(texture_);
}

void Underlay::reset() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  count_ = 0;
  steadyPaints_ = 0;
  recomposed_ = 0;
}

void Underlay::update(const draw::DrawList& before, const draw::DrawList& after, ui::SizeI size,
                      ui::Color background) {
  // What changes hidden under a cover is no change. Once kept, only covers within the underlay
  // count: what a cover above it hides is still in its pixels, to show when that cover goes.
  const std::optional<std::size_t> lowest =
      draw::DrawList::firstDifference(before, after, count_ > 0 ? count_ : SIZE_MAX);
  if (!lowest) return;
  if (size != size_) reset();
  size_ = size;

  if (count_ > 0) {
    recomposed_ = static_cast<std::uint8_t>(recomposed_ << 1);
    if (*lowest >= count_) return raise(after, *lowest);
    steadyPaints_ = 0;
    // A change among the composed commands: compose anew where it shows.
    if (before.size() < count_ || after.size() < count_) return reset();
    draw::DamageRegion changed(size);
    for (std::size_t i = *lowest; i < count_; ++i) {
      const draw::DrawCommand& old = before.commands()[i];
      const draw::DrawCommand& now = after.commands()[i];
      if (old == now || (before.hidden(i, count_) && after.hidden(i, count_))) continue;
      changed.add(old.bounds());
      changed.add(now.bounds());
    }
    recomposed_ |= 1;
    // Changing under the moving part most paints: the split is too high. The commands from
    // the change up leave the underlay, drawn out where they lay (a bar filling again under
    // what the underlay rose over while it stood), unless nothing worth keeping is left.
    if (std::popcount(recomposed_) > 3) {
      if (*lowest < 2) return reset();
      return lower(before, after, *lowest, background);
    }
    for (const ui::Rect& area : changed.rects())
      compose(after, area, background);
    return;
  }

  steadyFloor_ = steadyPaints_ == 0 ? *lowest : std::min(steadyFloor_, *lowest);
  if (steadyFloor_ < 2) {  // nothing worth keeping below the change
    steadyPaints_ = 0;
    return;
  }
  if (++steadyPaints_ < kSteadyPaints) return;
  steadyPaints_ = 0;
  count_ = steadyFloor_;
  if (!build(after, size, background)) count_ = 0;
}

void Underlay::raise(const draw::DrawList& list, std::size_t lowest) {
  // Kept below a change that came and went (a counter ticking once a second), the underlay
  // would leave every layer above it drawn anew under what moves at every frame.
  steadyFloor_ = steadyPaints_ == 0 ? lowest : std::min(steadyFloor_, lowest);
  if (steadyFloor_ < count_ + 2) {
    steadyPaints_ = 0;
    return;
  }
  if (++steadyPaints_ < kSteadyPaints) return;
  steadyPaints_ = 0;
  const TargetScope onUnderlay(canvas_.renderer(), texture_);
  list.play(canvas_,
            ui::Rect{0, 0, static_cast<float>(size_.width), static_cast<float>(size_.height)},
            count_, steadyFloor_);
  count_ = steadyFloor_;
}

void Underlay::lower(const draw::DrawList& before, const draw::DrawList& after, std::size_t lowest,
                     ui::Color background) {
  draw::DamageRegion leaving(size_);
  for (std::size_t i = lowest; i < count_; ++i)
    leaving.add(before.commands()[i].bounds());
  count_ = lowest;
  recomposed_ = 0;
  for (const ui::Rect& area : leaving.rects())
    compose(after, area, background);
}

bool Underlay::build(const draw::DrawList& list, ui::SizeI size, ui::Color background) {
  SDL_Renderer* renderer = canvas_.renderer();
  if (!SDL_RenderTargetSupported(renderer)) return false;
  // Opaque: kept in the output's own format, it is copied under the moving part as it is.
  texture_ = SDL_CreateTexture(renderer, Texture::opaqueFormat(renderer), SDL_TEXTUREACCESS_TARGET,
                               size.width, size.height);
  if (!texture_) return false;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);  // copied under, as it is
  compose(list, {0, 0, static_cast<float>(size.width), static_cast<float>(size.height)},
          background);
  return true;
}

void Underlay::compose(const draw::DrawList& list, const ui::Rect& area, ui::Color background) {
  const TargetScope onUnderlay(canvas_.renderer(), texture_);
  canvas_.fillRect(area, background);
  list.play(canvas_, area, 0, count_);
}

std::size_t Underlay::redraw(const draw::DrawList& list, const ui::Rect& area,
                             ui::Color background) {
  if (count_ == 0) {
    canvas_.fillRect(area, background);
    return list.play(canvas_, area);
  }
  // Not where a cover above it hides it all (a window over the fight).
  if (!list.hidden(count_ - 1, area)) {
    const SDL_Rect pixels{static_cast<int>(area.x), static_cast<int>(area.y),
                          static_cast<int>(area.width), static_cast<int>(area.height)};
    SDL_RenderCopy(canvas_.renderer(), texture_, &pixels, &pixels);
    canvas_.countCopied({pixels.x, pixels.y, pixels.w, pixels.h});
  }
  return list.play(canvas_, area, count_);
}

}  // namespace sdl
