/*
 * Stores a shape's look and calls invalidate() so that changes are drawn; applyLook() sends the
 * fields a Look carries through the same setters.
 */
#include "platform/ui/Shape.h"

#include <algorithm>

namespace ui {

void Shape::setType(ShapeType type) {
  type_ = type;
  invalidate();
}

void Shape::setFillColor(Color color) {
  if (color == fill_) return;
  fill_ = color;
  invalidate();
}

void Shape::setLine(Color color, float size) {
  line_ = color;
  lineSize_ = std::max(0.0f, size);
  invalidate();
}

void Shape::setCornerRadius(float radius) {
  radius_ = std::max(0.0f, radius);
  invalidate();
}

void Shape::applyLook(const Look& look) {
  Node::applyLook(look);
  if (look.shape) setType(*look.shape);
  if (look.fillColor) setFillColor(*look.fillColor);
  if (look.lineColor || look.lineSize) {
    // A colour without a size keeps a positive lineSize_, so 5 stays 5, while 0 becomes 2.
    setLine(look.lineColor.value_or(line_), look.lineSize.value_or(lineSize_ > 0 ? lineSize_ : 2));
  }
  if (look.radius) setCornerRadius(*look.radius);
}

void Shape::readLook(Look& into) const {
  Node::readLook(into);
  into.fillColor = fill_;
}

}  // namespace ui
