#pragma once

#include <algorithm>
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

// A rectangle of whole pixels.
struct RectI {
  int x = 0, y = 0, width = 0, height = 0;

  bool operator==(const RectI&) const = default;
  bool empty() const { return width <= 0 || height <= 0; }
  RectI intersect(const RectI& other) const {
    const int left = std::max(x, other.x), top = std::max(y, other.y);
    const int right = std::min(x + width, other.x + other.width);
    const int bottom = std::min(y + height, other.y + other.height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
  }
};

struct RectF {
  float x = 0, y = 0, width = 0, height = 0;

  bool operator==(const RectF&) const = default;
  bool empty() const { return width <= 0 || height <= 0; }
  RectF intersect(const RectF& other) const {
    const float left = std::max(x, other.x), top = std::max(y, other.y);
    const float right = std::min(x + width, other.x + other.width);
    const float bottom = std::min(y + height, other.y + other.height);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
  }
};

}  // namespace sdl
