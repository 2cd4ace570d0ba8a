/*
 * Answers the toolkit's measuring calls from the shared Font, remembering widths by text, size and
 * weight; line heights are asked for anew each time, and empty text skips the cache.
 */
#include "platform/sdl/FontTextMeasurer.h"

#include "platform/sdl/Font.h"

namespace sdl {

float FontTextMeasurer::width(std::string_view utf8, int fontSize, bool bold) const {
  if (utf8.empty()) return 0;
  Key key{std::string(utf8), fontSize, bold};
  if (const float* known = widths_.find(key)) return *known;
  const auto measured =
      static_cast<float>(font_->lineWidth(utf8, {.pixelSize = fontSize, .bold = bold}));
  widths_.insert(std::move(key), measured, 1);
  return measured;
}

float FontTextMeasurer::lineHeight(int fontSize) const {
  return static_cast<float>(font_->lineHeight({.pixelSize = fontSize}));
}

}  // namespace sdl
