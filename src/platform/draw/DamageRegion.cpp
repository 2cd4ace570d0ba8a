#include "platform/draw/DamageRegion.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace draw {

namespace {

// The smallest whole-pixel rectangle around `rect`, one pixel wider on every side
// for the rasteriser's rounding at edges.
ui::Rect wholePixels(const ui::Rect& rect) {
  const float left = std::floor(rect.x) - 1, top = std::floor(rect.y) - 1;
  const float right = std::ceil(rect.x + rect.width) + 1;
  const float bottom = std::ceil(rect.y + rect.height) + 1;
  return {left, top, right - left, bottom - top};
}

double areaOf(const ui::Rect& rect) {
  return static_cast<double>(rect.width) * rect.height;
}

bool touch(const ui::Rect& a, const ui::Rect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
         b.y <= a.y + a.height;
}

ui::Rect unite(const ui::Rect& a, const ui::Rect& b) {
  const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  const float right = std::max(a.x + a.width, b.x + b.width);
  const float bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

}  // namespace

void DamageRegion::add(const ui::Rect& rect) {
  if (whole_ || rect.empty()) return;
  const ui::Rect screen{0, 0, static_cast<float>(output_.width),
                        static_cast<float>(output_.height)};
  const ui::Rect grown = wholePixels(rect).intersection(screen);
  if (grown.empty()) return;
  insert(grown);
  while (rects_.size() > kMostRects)
    mergeCheapestPair();
  if (area() > kWholeFraction * static_cast<double>(output_.width) * output_.height) addWhole();
}

void DamageRegion::insert(ui::Rect rect) {
  // Merging may make the new rectangle touch others it did not touch before.
  for (bool merged = true; merged;) {
    merged = false;
    for (auto it = rects_.begin(); it != rects_.end(); ++it) {
      if (touch(*it, rect)) {
        rect = unite(*it, rect);
        rects_.erase(it);
        merged = true;
        break;
      }
    }
  }
  rects_.push_back(rect);
}

void DamageRegion::mergeCheapestPair() {
  // The two whose joint rectangle takes in the fewest pixels that did not change: a
  // kill changes a few things all over the screen, and one rectangle around them all
  // would draw most of it.
  std::size_t first = 0, second = 1;
  double cheapest = std::numeric_limits<double>::max();
  for (std::size_t i = 0; i < rects_.size(); ++i) {
    for (std::size_t j = i + 1; j < rects_.size(); ++j) {
      const double added =
          areaOf(unite(rects_[i], rects_[j])) - areaOf(rects_[i]) - areaOf(rects_[j]);
      if (added < cheapest) {
        cheapest = added;
        first = i;
        second = j;
      }
    }
  }
  const ui::Rect joined = unite(rects_[first], rects_[second]);
  rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(second));
  rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(first));
  insert(joined);
}

void DamageRegion::addWhole() {
  whole_ = true;
  rects_ = {{0, 0, static_cast<float>(output_.width), static_cast<float>(output_.height)}};
}

double DamageRegion::area() const {
  double sum = 0;
  for (const ui::Rect& rect : rects_)
    sum += areaOf(rect);
  return sum;
}

}  // namespace draw
