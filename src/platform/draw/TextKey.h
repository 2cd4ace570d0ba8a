#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/text/TextStyle.h"
#include "platform/ui/Color.h"

namespace draw {

// A string as it is drawn: what it says, its style and the colours it is rasterised in.
struct TextKey {
  std::string text;
  text::TextStyle style;
  int wrapWidth = 0;  // pixels; 0 keeps every paragraph on one line
  // Rasterised in these colours (their alpha is applied when drawn): a tinted copy
  // costs the software renderer several times a plain one.
  ui::Color colour{255, 255, 255, 255};
  ui::Color strokeColour{0, 0, 0, 255};

  bool operator==(const TextKey&) const = default;
};

struct TextKeyHash {
  std::size_t operator()(const TextKey& key) const {
    const auto rgb = [](ui::Color c) { return (std::size_t{c.r} << 16) | (c.g << 8) | c.b; };
    std::size_t hash = std::hash<std::string>()(key.text);
    hash = hash * 31 + text::TextStyleHash()(key.style);
    hash = hash * 31 + std::hash<int>()(key.wrapWidth);
    return (hash * 31 + rgb(key.colour)) * 31 + rgb(key.strokeColour);
  }
};

}  // namespace draw
