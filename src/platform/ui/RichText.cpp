/*
 * Feeds the markup and the base style to RichTextParser, then gives each laid out image run its
 * file through the current root, or leaves the runs alone without one.
 */
#include "platform/ui/RichText.h"

#include "platform/ui/RichTextParser.h"
#include "platform/ui/Root.h"

namespace ui {

std::string RichText::plainText() const {
  return RichTextParser::plainText(text());
}

std::vector<TextPiece> RichText::pieces() const {
  return RichTextParser::parse(text(), style());
}

void RichText::finishLayout(TextLayout& layout) const {
  Root* root = Root::currentOrNull();
  if (!root) return;
  for (TextRun& run : layout.runs) {
    if (run.kind == TextRun::Kind::Image) run.imageFile = root->resolveImage(run.imageUrl);
  }
}

}  // namespace ui
