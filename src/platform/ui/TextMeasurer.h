#pragma once

#include <string_view>

namespace ui {

// Text is measured only by the renderer, which knows the font. The toolkit asks it
// for widths and line heights to wrap and lay out texts; without one it estimates.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Width in design pixels of one line of UTF-8 text (no line breaks in it).
  virtual float width(std::string_view utf8, int fontSize, bool bold) const = 0;
  // Height of one line of text in design pixels.
  virtual float lineHeight(int fontSize) const = 0;
};

// The estimate used until a renderer sets its measurer: wide (CJK) characters are one
// font size wide, others about half of it.
class EstimateTextMeasurer final : public TextMeasurer {
 public:
  float width(std::string_view utf8, int fontSize, bool bold) const override;
  float lineHeight(int fontSize) const override;
};

}  // namespace ui
