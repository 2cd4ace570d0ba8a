#pragma once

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

  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace ui
