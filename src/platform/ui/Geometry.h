#pragma once

#include <algorithm>

namespace ui {

// Design-pixel geometry (1920 x 1080 design space; the root scales it to the screen), and
// the same shapes in whole output pixels for the renderers (RectI, SizeI).
struct Point {
  float x = 0;
  float y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

template <class Number>
struct BasicSize {
  Number width = 0;
  Number height = 0;
  friend bool operator==(const BasicSize&, const BasicSize&) = default;
};

template <class Number>
struct BasicRect {
  Number x = 0;
  Number y = 0;
  Number width = 0;
  Number height = 0;

  Number right() const { return x + width; }
  Number bottom() const { return y + height; }
  bool empty() const { return width <= 0 || height <= 0; }
  bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < right() && p.y < bottom(); }
  bool intersects(const BasicRect& o) const {
    return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
  }
  // The part both cover; empty (at the nearer corner) when they do not meet.
  BasicRect intersection(const BasicRect& o) const {
    const Number left = std::max(x, o.x), top = std::max(y, o.y);
    const Number r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    return {left, top, std::max(Number{0}, r - left), std::max(Number{0}, b - top)};
  }
  friend bool operator==(const BasicRect&, const BasicRect&) = default;
};

using Size = BasicSize<float>;
using Rect = BasicRect<float>;
using SizeI = BasicSize<int>;
using RectI = BasicRect<int>;

// Maps a node's local coordinates to an ancestor's (or the root's): p' = p * scale + offset.
// The toolkit has no rotation, so scale and offset are enough.
struct Transform {
  float scaleX = 1;
  float scaleY = 1;
  float offsetX = 0;
  float offsetY = 0;

  friend bool operator==(const Transform&, const Transform&) = default;

  Point apply(Point p) const { return {p.x * scaleX + offsetX, p.y * scaleY + offsetY}; }
  Point inverse(Point p) const {
    return {scaleX == 0 ? 0 : (p.x - offsetX) / scaleX, scaleY == 0 ? 0 : (p.y - offsetY) / scaleY};
  }
  Rect apply(const Rect& r) const {
    const Point a = apply(Point{r.x, r.y});
    return {a.x, a.y, r.width * scaleX, r.height * scaleY};
  }
  // This transform after `inner` (inner maps child space to this node's space).
  Transform then(const Transform& inner) const {
    return {scaleX * inner.scaleX, scaleY * inner.scaleY, offsetX + inner.offsetX * scaleX,
            offsetY + inner.offsetY * scaleY};
  }
};

}  // namespace ui
