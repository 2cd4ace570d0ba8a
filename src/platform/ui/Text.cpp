/*
 * Lays out a string on demand and keeps the result until something changes. Setters that affect
 * the layout end in textChanged(), which drops the cached layout, scrolls back to the top and
 * resizes the node at once for the auto-sizes Both and Height. layout() rebuilds through
 * relayout(), which takes its input from the virtual pieces(), so a subclass can lay out something
 * other than text_. Shrink texts may pass through shrinkToFit(), the one place that makes
 * overflow_ positive and so lets the text scroll.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/ui/Root.h"

namespace ui {

namespace {
const EstimateTextMeasurer kEstimate;

// Epoch 0 marks the estimate used without a root. A root counts from 1, so a layout made before
// there was a root is measured again.
const TextMeasurer& currentMeasurer(std::uint64_t& epoch) {
  if (const Root* root = Root::currentOrNull()) {
    epoch = root->measurerEpoch();
    return root->textMeasurer();
  }
  epoch = 0;
  return kEstimate;
}
}  // namespace

void Text::setText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  textChanged();
}

void Text::setFontSize(int size) {
  if (size == style_.fontSize || size <= 0) return;
  style_.fontSize = size;
  textChanged();
}

void Text::setColor(Color color) {
  if (color == style_.color) return;
  style_.color = color;
  textChanged();
}

void Text::setBold(bool bold) {
  if (bold == style_.bold) return;
  style_.bold = bold;
  textChanged();
}

void Text::setAlign(HAlign align) {
  if (align == align_) return;
  align_ = align;
  textChanged();
}

void Text::setVerticalAlign(VAlign align) {
  if (align == valign_) return;
  valign_ = align;
  textChanged();
}

void Text::setAutoSize(AutoSize autoSize) {
  if (autoSize == autoSize_) return;
  autoSize_ = autoSize;
  const bool resizes = autoSize_ == AutoSize::Both || autoSize_ == AutoSize::Height;
  if (Root* root = Root::currentOrNull(); root && resizes && !followsMeasurer_) {
    // Without a shared owner there is no weak pointer to hand over; the flag then stays false, and
    // a later change of mode can sign up. Once set, it prevents signing up twice.
    if (auto self = weak_from_this(); !self.expired()) {
      followsMeasurer_ = true;
      root->followMeasurer(self);
    }
  }
  textChanged();
}

void Text::setSingleLine(bool singleLine) {
  if (singleLine == singleLine_) return;
  singleLine_ = singleLine;
  textChanged();
}

void Text::setLineSpacing(float spacing) {
  if (spacing == lineSpacing_) return;
  lineSpacing_ = spacing;
  textChanged();
}

void Text::setStroke(Color color, float size) {
  strokeColor_ = color;
  strokeSize_ = std::max(0.0f, size);
  // The outline is no input to the layout, so a redraw is enough and the scroll position stays.
  invalidate();
}

void Text::setSize(Size size) {
  const Size before = this->size();
  Node::setSize(size);
  // A new box changes wrapping and alignment. While fitAutoSize() is itself resizing the node, a
  // call arriving here must not start another fit.
  if (this->size() != before && !fitting_) textChanged();
}

void Text::textChanged() {
  layoutValid_ = false;
  scrollY_ = 0;  // a new text starts at its top
  fitAutoSize();
  invalidate();
}

void Text::onMeasurerChanged() {
  textChanged();
}

void Text::fitAutoSize() {
  if (autoSize_ != AutoSize::Both && autoSize_ != AutoSize::Height) return;
  const Size content = layout().contentSize;
  fitting_ = true;
  if (autoSize_ == AutoSize::Both) {
    Node::setSize(content);
  } else {
    Node::setSize(Size{width(), content.height});
  }
  fitting_ = false;
  layoutValid_ = false;  // alignment depends on the box
}

// Each newline gives a break, but empty stretches give no text piece: "a\n\nb" becomes a, break,
// break, b, and an empty string gives no pieces.
std::vector<TextPiece> Text::plainPieces(const std::string& text, const TextStyle& style) const {
  std::vector<TextPiece> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    TextPiece piece;
    piece.style = style;
    piece.text = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!piece.text.empty()) pieces.push_back(std::move(piece));
    if (end == std::string::npos) break;
    pieces.push_back({TextPiece::Kind::LineBreak, {}, style, {}, 0, 0});
    start = end + 1;
  }
  return pieces;
}

std::vector<TextPiece> Text::pieces() const {
  return plainPieces(text_, style_);
}

const TextLayout& Text::layout() const {
  std::uint64_t epoch = 0;
  currentMeasurer(epoch);
  // The epoch check makes texts that never signed up with the root measure again after the
  // measurer changes.
  if (!layoutValid_ || epoch != measurerEpoch_) {
    measurerEpoch_ = epoch;
    relayout();
  }
  return layout_;
}

void Text::relayout() const {
  std::uint64_t epoch = 0;
  const TextMeasurer& measurer = currentMeasurer(epoch);
  TextLayoutOptions options;
  // Both takes its width from the content, so wrapping at the current box would feed the old width
  // back into the fit.
  const bool wraps = autoSize_ != AutoSize::Both && !singleLine_;
  options.wrapWidth = wraps ? width() : 0;
  options.box = size();
  options.align = align_;
  options.valign = valign_;
  options.lineSpacing = lineSpacing_;
  const std::vector<TextPiece> parts = pieces();
  layout_ = layoutText(parts, options, measurer);
  overflow_ = 0;
  if (autoSize_ == AutoSize::Shrink && width() > 0 && height() > 0) {
    shrinkToFit(parts, options, measurer);
  }
  finishLayout(layout_);
  layoutValid_ = true;
}

void Text::shrinkToFit(const std::vector<TextPiece>& parts, TextLayoutOptions options,
                       const TextMeasurer& measurer) const {
  // Half a pixel of slack: a box 100 wide accepts content up to 100.5.
  const auto fits = [this](const TextLayout& laid) {
    return laid.contentSize.width <= width() + 0.5f && laid.contentSize.height <= height() + 0.5f;
  };
  if (fits(layout_)) return;
  // A font of 40 may shrink to 20 / 40 = 0.5. A font of 16 would give 1.25, capped at 1 so that
  // shrinking never enlarges.
  const float smallest =
      std::min(1.0f, kSmallestFontSize / static_cast<float>(std::max(1, style_.fontSize)));
  // The largest scale that fits, to a few per cent, on the text's own lines (wrapped
  // where it wraps).
  options.fontScale = smallest;
  TextLayout best = layoutText(parts, options, measurer);
  if (fits(best)) {
    // Halves the range six times; low is always a scale that fits, and best is its layout. From
    // 0.5 to 1 the first try is 0.75, and the final gap is 0.5 / 64, under 0.01.
    float low = smallest, high = 1;
    for (int step = 0; step < 6; ++step) {
      options.fontScale = (low + high) / 2;
      TextLayout tried = layoutText(parts, options, measurer);
      if (fits(tried)) {
        low = options.fontScale;
        best = std::move(tried);
      } else {
        high = options.fontScale;
      }
    }
    layout_ = std::move(best);
    return;
  }
  // Too long even at the smallest legible size: wrapped at it from the top, and the
  // rest scrolls into the box.
  options.wrapWidth = width();
  // Offset 0 has to show the first line, so the chosen vertical alignment is set aside.
  options.valign = VAlign::Top;
  layout_ = layoutText(parts, options, measurer);
  overflow_ = std::max(0.0f, layout_.contentSize.height - height());
  // Content 160 high in a box of 100 overflows by 60, so a stored scroll of 80 moves the runs up
  // by just 60.
  const float offset = std::min(scrollY_, overflow_);
  for (TextRun& run : layout_.runs)
    run.box.y -= offset;
}

float Text::maxScroll() const {
  // Called for its side effect: overflow_ is current only after a pending relayout has run.
  layout();
  return overflow_;
}

void Text::scrollBy(float dy) {
  const float next = std::clamp(scrollY_ + dy, 0.0f, maxScroll());
  if (next == scrollY_) return;
  scrollY_ = next;
  // The offset is built into the run boxes, so they must be laid out again; textChanged() would do
  // that but also reset the scroll.
  layoutValid_ = false;
  invalidate();
}

void Text::applyLook(const Look& look) {
  Node::applyLook(look);
  if (look.fontSize) setFontSize(*look.fontSize);
  if (look.color) setColor(*look.color);
  if (look.bold) setBold(*look.bold);
  if (look.align) setAlign(*look.align);
  if (look.valign) setVerticalAlign(*look.valign);
  if (look.singleLine) setSingleLine(*look.singleLine);
  if (look.lineSpacing) setLineSpacing(*look.lineSpacing);
  if (look.strokeColor || look.strokeSize) {
    setStroke(look.strokeColor.value_or(strokeColor_),
              look.strokeSize.value_or(strokeSize_ > 0 ? strokeSize_ : 2));
  }
  if (look.autoSize) setAutoSize(*look.autoSize);
  if (look.text) setText(*look.text);
}

void Text::readLook(Look& into) const {
  Node::readLook(into);
  into.text = text_;
  into.color = style_.color;
  into.fontSize = style_.fontSize;
}

}  // namespace ui
