#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

// 8-bit RGBA colour, written in the package as "#rrggbb" or "#aarrggbb".
struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;

  static constexpr Color white() { return {255, 255, 255, 255}; }
  static constexpr Color black() { return {0, 0, 0, 255}; }
  static constexpr Color transparent() { return {0, 0, 0, 0}; }

  // "#rgb", "#rrggbb" or "#aarrggbb" (alpha first, as the editor writes it); none when malformed.
  static std::optional<Color> parse(std::string_view text);
  std::string toHex() const;  // "#rrggbb", or "#aarrggbb" when not opaque

  // The same colour with its alpha scaled by `alpha` (0..1).
  Color faded(float alpha) const {
    const float scaled = static_cast<float>(a) * std::clamp(alpha, 0.0f, 1.0f);
    return {r, g, b, static_cast<std::uint8_t>(scaled + 0.5f)};
  }
  // Its grey by luminance (Rec. 601), as greyed-out widgets show it.
  Color greyed() const {
    const auto grey = static_cast<std::uint8_t>(0.299f * r + 0.587f * g + 0.114f * b + 0.5f);
    return {grey, grey, grey, a};
  }

  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace ui
