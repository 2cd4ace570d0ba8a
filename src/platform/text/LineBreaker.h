#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// Breaks one paragraph (no newlines) into lines no wider than a width. Chinese
// text may break between any two characters, except before closing
// punctuation; other text breaks at spaces, and a word longer than a line is cut.
class LineBreaker {
 public:
  using Measure = std::function<int(std::string_view)>;

  static std::vector<std::string> wrap(std::string_view paragraph, int width,
                                       const Measure& measure);

  // Byte offsets where each UTF-8 character of `text` starts, plus text.size().
  static std::vector<std::size_t> characterStarts(std::string_view text);
  static char32_t decode(std::string_view text, std::size_t offset);
};

}  // namespace text
