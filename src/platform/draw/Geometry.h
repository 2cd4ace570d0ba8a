#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sdl {

// An RGBA colour, 8 bits a channel.
struct Colour {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;

  bool operator==(const Colour&) const = default;
  // The same colour with its alpha scaled by `alpha` (0..1).
  Colour faded(float alpha) const {
    const float scaled = static_cast<float>(a) * std::clamp(alpha, 0.0f, 1.0f);
    return {r, g, b, static_cast<std::uint8_t>(scaled + 0.5f)};
  }
  // Its grey by luminance (Rec. 601), as greyed-out widgets show it.
  Colour greyed() const {
    const auto grey = static_cast<std::uint8_t>(0.299f * r + 0.587f * g + 0.114f * b + 0.5f);
    return {grey, grey, grey, a};
  }
};

struct SizeI {
  int width = 0, height = 0;
  bool operator==(const SizeI&) const = default;
};

// A rectangle in output pixels: whole ones (RectI) or with fractions (RectF).
template <class Number>
struct Rect {
  Number x = 0, y = 0, width = 0, height = 0;

  bool operator==(const Rect&) const = default;
  bool empty() const { return width <= 0 || height <= 0; }
  Rect intersect(const Rect& other) const {
    const Number left = std::max(x, other.x), top = std::max(y, other.y);
    const Number right = std::min(x + width, other.x + other.width);
    const Number bottom = std::min(y + height, other.y + other.height);
    return {left, top, std::max(Number{0}, right - left), std::max(Number{0}, bottom - top)};
  }
};

using RectI = Rect<int>;
using RectF = Rect<float>;

// Whether a picture `width` x `height` large drawn over `dest` is drawn at its own size:
// within a pixel of it, it is copied unscaled at whole pixels (a scaled copy costs the
// software renderer several times a plain one).
inline bool withinAPixel(const RectF& dest, float width, float height) {
  return std::abs(dest.width - width) < 1 && std::abs(dest.height - height) < 1;
}

}  // namespace sdl
