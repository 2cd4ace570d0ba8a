#pragma once

#include <cstdint>
#include <vector>

#include "platform/sdl/DrawList.h"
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
  // The commands that draw one frame of `root` (onto a background of background()),
  // without drawing: what the window compares with the frame it shows.
  void record(const ui::Root& root, DrawList& list);
  void setBackground(Colour colour) { background_ = colour; }
  Colour background() const { return background_; }

  // Nodes drawn in the last frame (invisible and clipped-away nodes are skipped).
  std::uint64_t nodesDrawn() const { return nodesDrawn_; }

 private:
  void drawNode(const ui::Node& node, const ui::Transform& parent, float alpha, bool grey);
  void drawShape(const ui::Shape& shape, const RectF& box, float scale, float alpha, bool grey);
  void drawText(const ui::Text& text, const ui::Transform& transform, float alpha, bool grey);
  // The bar beside a list or text that scrolls; sizes in design pixels.
  void drawScrollBar(const RectF& box, float visible, float content, float offset, float alpha);
  void drawLoader(const ui::Loader& loader, const ui::Transform& transform, float alpha, bool grey);
  void addImage(const std::filesystem::path& file, const RectF& dest, Colour tint, bool grey,
                SizeI rasterSize);

  // The clip lists put on their items while recording.
  bool mayShow(const RectF& rect) const;
  void pushClip(const RectF& rect);
  void popClip() { clips_.pop_back(); }
  bool clippedAway() const { return !clips_.empty() && clips_.back().empty(); }
  std::optional<RectF> clip() const {
    return clips_.empty() ? std::nullopt : std::optional<RectF>(clips_.back());
  }

  // The size a picture of `designSize` is rendered at: its size at the content scale,
  // whatever an animation scales it to now.
  SizeI restSize(float designWidth, float designHeight) const;

  Canvas& canvas_;
  DrawList* list_ = nullptr;
  std::vector<RectF> clips_;
  float contentScale_ = 1;
  Colour background_ = kBackground;
  std::uint64_t nodesDrawn_ = 0;
};

}  // namespace sdl
