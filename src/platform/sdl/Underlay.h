#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

struct SDL_Texture;

namespace draw {
class DrawList;
}

namespace sdl {

class Canvas;

// The still part of a frame beneath what moves: the first `count()` draw commands
// composed once into a texture. A redrawn area copies its pixels from there and draws
// only the commands above, instead of blending every layer under a moving picture
// again (the fight's demon over the backdrop and its translucent panel).
class Underlay {
 public:
  // Paints in a row whose lowest change lay at or above one command before it is kept.
  static constexpr int kSteadyPaints = 3;

  explicit Underlay(Canvas& canvas) : canvas_(canvas) {}
  ~Underlay();
  Underlay(const Underlay&) = delete;
  Underlay& operator=(const Underlay&) = delete;

  // Commands composed into the underlay; 0: none kept.
  std::size_t count() const { return count_; }

  // Brings the underlay from `before` to `after` (the frame about to be painted): keeps
  // the commands below the lowest change once that has held still a few paints, composes
  // anew where they changed, and drops it when they change too often.
  void update(const draw::DrawList& before, const draw::DrawList& after, ui::SizeI size,
              ui::Color background);
  // Draws `area` of `list` onto the current target: from the underlay when one is kept,
  // otherwise on the background. Returns the commands played.
  std::size_t redraw(const draw::DrawList& list, const ui::Rect& area, ui::Color background);
  void reset();

 private:
  void compose(const draw::DrawList& list, const ui::Rect& area, ui::Color background);
  // Takes the commands up to the lowest change into the underlay once that has stood above
  // it a few paints in a row.
  void raise(const draw::DrawList& list, std::size_t lowest);
  // Keeps only the commands below `lowest` (the first that differs between the lists), the
  // ones above drawn out of the underlay where they lay.
  void lower(const draw::DrawList& before, const draw::DrawList& after, std::size_t lowest,
             ui::Color background);
  bool build(const draw::DrawList& list, ui::SizeI size, ui::Color background);

  Canvas& canvas_;
  SDL_Texture* texture_ = nullptr;
  ui::SizeI size_;
  std::size_t count_ = 0;
  std::size_t steadyFloor_ = 0;  // the lowest change over the steady paints so far
  int steadyPaints_ = 0;
  std::uint8_t recomposed_ = 0;  // the last eight paints, a bit set where the underlay changed
};

}  // namespace sdl
