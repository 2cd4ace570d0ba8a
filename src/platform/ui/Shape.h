/*
 * Holds the values that describe one rectangle or ellipse node; the setters raise a negative line
 * size or corner radius to 0.
 */
#pragma once

#include "platform/ui/Node.h"

namespace ui {

// A filled rectangle (optionally with rounded corners) or ellipse with an outline.
class Shape : public Node {
 public:
  Shape() : Node(NodeKind::Shape) {}

  ShapeType type() const { return type_; }
  void setType(ShapeType type);
  Color fillColor() const { return fill_; }
  void setFillColor(Color color);
  Color lineColor() const { return line_; }
  float lineSize() const { return lineSize_; }
  void setLine(Color color, float size);
  float cornerRadius() const { return radius_; }
  void setCornerRadius(float radius);

  void applyLook(const Look& look) override;
  void readLook(Look& into) const override;

 private:
  ShapeType type_ = ShapeType::Rect;
  Color fill_ = Color::white();
  Color line_ = Color::black();
  // At 0, applyLook() treats the size as not chosen and gives a look with just a line colour 2.
  float lineSize_ = 0;
  float radius_ = 0;
};

}  // namespace ui
