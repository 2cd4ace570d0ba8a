#pragma once

#include "platform/ui/Text.h"

namespace ui {

// A text with markup (inline images, colours, sizes; see RichTextParser). text() is
// the markup as set; plainText() what it reads.
class RichText : public Text {
 public:
  RichText() : Text(NodeKind::RichText) {}
  std::string plainText() const;

 protected:
  std::vector<TextPiece> pieces() const override;
  void finishLayout(TextLayout& layout) const override;
};

}  // namespace ui
