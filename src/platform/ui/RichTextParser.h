#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/TextLayout.h"

namespace ui {

// Reads the markup of rich texts into pieces:
//   <img src='ui://xhsma3veyrvui' width='32' height='32'/>   an inline image
//   <font color='#ff0000' size='30'>...</font>, <b>...</b>   style spans
//   [color=#ff0000]...[/color], [size=30]...[/size], [b]...[/b]
//   <br/> or "\n"                                             a line break
//   &lt; &gt; &amp; &quot; &apos;                            escaped characters
// Unknown or broken tags are shown as text.
class RichTextParser {
 public:
  static std::vector<TextPiece> parse(std::string_view markup, const TextStyle& base);
  // The text without its markup (images dropped), as a reader would see it.
  static std::string plainText(std::string_view markup);
};

}  // namespace ui
