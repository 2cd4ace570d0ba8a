#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Look.h"

namespace ui {

class TextMeasurer;

struct TextStyle {
  int fontSize = 24;
  Color color = Color::white();
  bool bold = false;
};

// One piece of a text before layout: a styled string, an inline image or a line break.
struct TextPiece {
  enum class Kind { Text, Image, LineBreak };
  Kind kind = Kind::Text;
  std::string text;
  TextStyle style;
  std::string imageUrl;
  float imageWidth = 0;
  float imageHeight = 0;
};

// One laid-out run, in the text node's own coordinates: draw `text` (one line, no breaks)
// with its font size, colour and weight into `box`, or the image file scaled to `box`.
struct TextRun {
  enum class Kind { Text, Image };
  Kind kind = Kind::Text;
  std::string text;
  std::string imageUrl;
  std::filesystem::path imageFile;  // empty when the image could not be found
  Rect box;
  int fontSize = 24;
  Color color = Color::white();
  bool bold = false;
};

struct TextLayout {
  std::vector<TextRun> runs;
  Size contentSize;  // of all lines, before alignment
  int lineCount = 0;
};

struct TextLayoutOptions {
  float wrapWidth = 0;  // 0: no wrapping
  Size box;             // the node's box, for alignment
  HAlign align = HAlign::Left;
  VAlign valign = VAlign::Top;
  float lineSpacing = 0;
  float fontScale = 1;  // shrink-to-fit scales every font size
};

// Breaks pieces into lines (after any wide character, at spaces, inside a word that is
// wider than a line) and places the runs.
TextLayout layoutText(const std::vector<TextPiece>& pieces, const TextLayoutOptions& options,
                      const TextMeasurer& measurer);

}  // namespace ui
