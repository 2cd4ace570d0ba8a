#pragma once

#include <optional>

#include "platform/draw/DamageRegion.h"
#include "platform/draw/DrawList.h"
#include "platform/ui/Geometry.h"

namespace draw {

class PictureSizes;

// A frame that follows the one shown by a list scrolled a whole number of pixels over a plain
// backdrop: the list's pixels already drawn are moved within its clip, and only what the move
// does not bring (the rows coming into view, what changed meanwhile) is drawn anew. Scrolling
// a long list then costs a copy and a row, not every row blended again.
class ScrollMove {
 public:
  // Pixels of `from` are copied to `to` (of the same size), then `damage` is drawn anew: every
  // pixel the moved frame still shows otherwise than `after`.
  struct Move {
    ui::RectI from, to;
    DamageRegion damage;
  };

  // The move from `before` (the frame shown) to `after` on an output of `size`; none when no
  // list scrolled so.
  std::optional<Move> find(const DrawList& before, const DrawList& after, ui::SizeI size,
                           const PictureSizes* images);

 private:
  // Makes predicted_ what the moved pixels show, from the items of `was` in `before` moved by
  // `dy` as they stand in `now` in `after`, adding to `damage` the moved pixels it does not
  // tell. False when the list's backdrop is not one plain colour: its pixels cannot move.
  bool predict(const DrawList& before, const DrawList::ScrollView& was, const DrawList& after,
               const DrawList::ScrollView& now, int dy, const ui::RectI& moved,
               DamageRegion& damage);

  DrawList predicted_;  // kept: its commands' storage serves the next scroll
};

}  // namespace draw
