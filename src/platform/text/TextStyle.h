#pragma once

#include <cstddef>
#include <functional>

namespace text {

enum class TextAlign { Left, Centre, Right };

// How a string is rasterised. Colour is not part of it: text textures are
// white and tinted when drawn, so one texture serves every colour and the grey state.
struct TextStyle {
  int pixelSize = 24;
  bool bold = false;
  int outline = 0;  // stroke width in pixels; the stroke is its own texture drawn under the fill
  TextAlign align = TextAlign::Left;

  bool operator==(const TextStyle&) const = default;
};

struct TextStyleHash {
  std::size_t operator()(const TextStyle& style) const {
    std::size_t hash = std::hash<int>()(style.pixelSize);
    hash = hash * 31 + std::hash<int>()(style.outline);
    hash = hash * 31 + (style.bold ? 1 : 0);
    return hash * 31 + static_cast<std::size_t>(style.align);
  }
};

}  // namespace text
