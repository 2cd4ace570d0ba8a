#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Node.h"
#include "platform/ui/TextLayout.h"

namespace ui {

// A plain text field. The renderer draws layout().runs; "\n" breaks lines.
class Text : public Node {
 public:
  Text() : Node(NodeKind::Text) {}

  std::string text() const override { return text_; }
  void setText(const std::string& text) override;

  int fontSize() const { return style_.fontSize; }
  void setFontSize(int size);
  Color color() const { return style_.color; }
  void setColor(Color color);
  bool bold() const { return style_.bold; }
  void setBold(bool bold);
  HAlign align() const { return align_; }
  void setAlign(HAlign align);
  VAlign verticalAlign() const { return valign_; }
  void setVerticalAlign(VAlign align);
  AutoSize autoSize() const { return autoSize_; }
  void setAutoSize(AutoSize autoSize);
  bool singleLine() const { return singleLine_; }
  void setSingleLine(bool singleLine);
  float lineSpacing() const { return lineSpacing_; }
  void setLineSpacing(float spacing);
  // Outline drawn around the glyphs; size 0 for none.
  Color strokeColor() const { return strokeColor_; }
  float strokeSize() const { return strokeSize_; }
  void setStroke(Color color, float size);

  // The runs to draw, in this node's coordinates (cached until something changes).
  const TextLayout& layout() const;

  // A shrink-to-fit text never goes below this size (design pixels at 1920 x 1080): what
  // does not fit then wraps at it, and the rest scrolls.
  static constexpr float kSmallestFontSize = 20;
  // How far the text scrolls; 0 when it fits its box.
  float maxScroll() const;
  float scrollOffset() const { return scrollY_; }
  void scrollBy(float dy);
  using Node::setSize;
  void setSize(Size size) override;

  void applyLook(const Look& look) override;
  void readLook(Look& into) const override;
  void onMeasurerChanged() override;

 protected:
  explicit Text(NodeKind kind) : Node(kind) {}
  // What layout() lays out: the text split at line breaks; rich text parses its tags.
  virtual std::vector<TextPiece> pieces() const;
  // Last touch to a fresh layout (rich text finds its images' files).
  virtual void finishLayout(TextLayout& /*layout*/) const {}
  // Plain pieces of a string in this node's style.
  std::vector<TextPiece> plainPieces(const std::string& text, const TextStyle& style) const;
  // Something that changes the layout changed.
  void textChanged();
  const TextStyle& style() const { return style_; }

 private:
  void relayout() const;
  void shrinkToFit(const std::vector<TextPiece>& parts, TextLayoutOptions options,
                   const TextMeasurer& measurer) const;
  void fitAutoSize();

  std::string text_;
  TextStyle style_;
  HAlign align_ = HAlign::Left;
  VAlign valign_ = VAlign::Top;
  AutoSize autoSize_ = AutoSize::None;
  bool singleLine_ = false;
  float lineSpacing_ = 0;
  Color strokeColor_ = Color::black();
  float strokeSize_ = 0;
  mutable TextLayout layout_;
  mutable float overflow_ = 0;
  float scrollY_ = 0;
  mutable bool layoutValid_ = false;
  mutable std::uint64_t measurerEpoch_ = 0;
  bool fitting_ = false;
  bool followsMeasurer_ = false;
};

}  // namespace ui
