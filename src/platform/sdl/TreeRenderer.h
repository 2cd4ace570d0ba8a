#pragma once

#include <cstdint>

#include "platform/sdl/Geometry.h"
#include "platform/ui/Geometry.h"

namespace ui {
class Loader;
class Node;
class Root;
class Shape;
class Text;
}  // namespace ui

namespace sdl {

class Canvas;

// Draws the whole UI tree onto a canvas (a window or an offscreen surface): the
// root's design pixels times its content scale, children in order, alpha and grey
// passed down, clipping components (lists) clipped and scrolled by their offset.
class TreeRenderer {
 public:
  static constexpr Colour kBackground{18, 20, 30, 255};

  explicit TreeRenderer(Canvas& canvas) : canvas_(canvas) {}

  // Clears the canvas and draws one frame of `root`. The root's screen size should
  // be the canvas's pixel size (Root::setScreenSize).
  void draw(const ui::Root& root);
  void setBackground(Colour colour) { background_ = colour; }

  // Nodes drawn in the last frame (invisible and clipped-away nodes are skipped).
  std::uint64_t nodesDrawn() const { return nodesDrawn_; }

 private:
  void drawNode(const ui::Node& node, const ui::Transform& parent, float alpha, bool grey);
  void drawShape(const ui::Shape& shape, const RectF& box, float scale, float alpha, bool grey);
  void drawText(const ui::Text& text, const ui::Transform& transform, float alpha, bool grey);
  void drawLoader(const ui::Loader& loader, const ui::Transform& transform, float alpha, bool grey);

  // The size a picture of `designSize` is rendered at: its size at the content scale,
  // whatever an animation scales it to now.
  SizeI restSize(float designWidth, float designHeight) const;

  Canvas& canvas_;
  float contentScale_ = 1;
  Colour background_ = kBackground;
  std::uint64_t nodesDrawn_ = 0;
};

}  // namespace sdl
