#pragma once

#include <vector>

#include "platform/ui/Geometry.h"

namespace draw {

// The parts of a frame to draw anew: a few whole-pixel rectangles within the
// output. Touching rectangles merge; past a handful, the two that cost the fewest
// unchanged pixels together become one, and when they cover most of the output, the
// whole output (one big draw is cheaper than many).
class DamageRegion {
 public:
  static constexpr std::size_t kMostRects = 8;
  static constexpr double kWholeFraction = 0.6;

  explicit DamageRegion(ui::SizeI output) : output_(output) {}

  void add(const ui::Rect& rect);
  void addWhole();
  bool empty() const { return rects_.empty(); }
  bool whole() const { return whole_; }
  const std::vector<ui::Rect>& rects() const { return rects_; }
  // Pixels covered (the rectangles do not overlap after merging).
  double area() const;

 private:
  void insert(ui::Rect rect);
  void mergeCheapestPair();

  ui::SizeI output_;
  std::vector<ui::Rect> rects_;
  bool whole_ = false;
};

}  // namespace draw
