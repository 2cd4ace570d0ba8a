#pragma once

#include <vector>

#include "platform/draw/Geometry.h"

namespace sdl {

// The parts of a frame to draw anew: a few whole-pixel rectangles within the
// output. Touching rectangles merge; past a handful, the two that cost the fewest
// unchanged pixels together become one, and when they cover most of the output, the
// whole output (one big draw is cheaper than many).
class DamageRegion {
 public:
  static constexpr std::size_t kMostRects = 8;
  static constexpr double kWholeFraction = 0.6;

  explicit DamageRegion(SizeI output) : output_(output) {}

  void add(const RectF& rect);
  void addWhole();
  bool empty() const { return rects_.empty(); }
  bool whole() const { return whole_; }
  const std::vector<RectF>& rects() const { return rects_; }
  // Pixels covered (the rectangles do not overlap after merging).
  double area() const;

 private:
  void insert(RectF rect);
  void mergeCheapestPair();

  SizeI output_;
  std::vector<RectF> rects_;
  bool whole_ = false;
};

}  // namespace sdl
