#include "platform/sdl/DamageRegion.h"

#include <cmath>

namespace sdl {

namespace {

// The smallest whole-pixel rectangle around `rect`, one pixel wider on every side
// for the rasteriser's rounding at edges.
RectF wholePixels(const RectF& rect) {
  const float left = std::floor(rect.x) - 1, top = std::floor(rect.y) - 1;
  const float right = std::ceil(rect.x + rect.width) + 1;
  const float bottom = std::ceil(rect.y + rect.height) + 1;
  return {left, top, right - left, bottom - top};
}

bool touch(const RectF& a, const RectF& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
         b.y <= a.y + a.height;
}

RectF unite(const RectF& a, const RectF& b) {
  const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  const float right = std::max(a.x + a.width, b.x + b.width);
  const float bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

}  // namespace

void DamageRegion::add(const RectF& rect) {
  if (whole_ || rect.empty()) return;
  const RectF screen{0, 0, static_cast<float>(output_.width), static_cast<float>(output_.height)};
  RectF grown = wholePixels(rect).intersect(screen);
  if (grown.empty()) return;
  // Merging may make the new rectangle touch others it did not touch before.
  for (bool merged = true; merged;) {
    merged = false;
    for (auto it = rects_.begin(); it != rects_.end(); ++it) {
      if (touch(*it, grown)) {
        grown = unite(*it, grown);
        rects_.erase(it);
        merged = true;
        break;
      }
    }
  }
  rects_.push_back(grown);
  if (rects_.size() > kMostRects) collapse();
  if (area() > kWholeFraction * static_cast<double>(output_.width) * output_.height) addWhole();
}

void DamageRegion::addWhole() {
  whole_ = true;
  rects_ = {{0, 0, static_cast<float>(output_.width), static_cast<float>(output_.height)}};
}

double DamageRegion::area() const {
  double sum = 0;
  for (const RectF& rect : rects_)
    sum += static_cast<double>(rect.width) * rect.height;
  return sum;
}

void DamageRegion::collapse() {
  RectF all = rects_.front();
  for (const RectF& rect : rects_)
    all = unite(all, rect);
  rects_ = {all};
}

}  // namespace sdl
