/*
 * Estimates text sizes from character counts and the font size alone, with no font at hand.
 */
#include "platform/ui/TextMeasurer.h"

#include "platform/ui/Utf8.h"

namespace ui {

// Two narrow characters and one wide one at size 20 give (0.55 + 0.55 + 1) * 20 = 42, or 44.1 in
// bold.
float EstimateTextMeasurer::width(std::string_view text, int fontSize, bool bold) const {
  float total = 0;
  for (std::size_t i = 0; i < text.size(); i += utf8::sequenceLength(text, i)) {
    total += utf8::isWide(utf8::decode(text, i)) ? 1.0f : 0.55f;
  }
  return total * static_cast<float>(fontSize) * (bold ? 1.05f : 1.0f);
}

float EstimateTextMeasurer::lineHeight(int fontSize) const {
  return static_cast<float>(fontSize) * 1.3f;
}

}  // namespace ui
