#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/draw/DrawList.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace ui {
class Loader;
class Node;
class Root;
class Shape;
class Text;
}  // namespace ui

namespace draw {

class Painter;

// Draws the whole UI tree onto a canvas (a window or an offscreen surface): the
// root's design pixels times its content scale, children in order, alpha and grey
// passed down, clipping components (lists) clipped and scrolled by their offset.
class TreeRenderer {
 public:
  static constexpr ui::Color kBackground{18, 20, 30, 255};

  explicit TreeRenderer(Painter& canvas) : canvas_(canvas) {}

  // Clears the canvas and draws one frame of `root`. The root's screen size should
  // be the canvas's pixel size (Root::setScreenSize).
  void draw(const ui::Root& root);
  // The commands that draw one frame of `root` (onto a background of background()),
  // without drawing: what the window compares with the frame it shows.
  void record(const ui::Root& root, DrawList& list);
  // The same, for a list that is kept and handed back as `last` at the next call (none at
  // the first): a subtree that did not change since is copied from it instead of walked
  // again (most of a screen stands still while a fight runs).
  void recordAfter(const ui::Root& root, DrawList& list, const DrawList* last);
  // Forgets what the last list held (it was thrown away).
  void forgetLast() { kept_.clear(); }
  ui::Color background() const { return background_; }

  // Nodes drawn in the last frame (invisible and clipped-away nodes are skipped).
  std::uint64_t nodesDrawn() const { return nodesDrawn_; }
  // Commands of the last record() copied from the list before.
  std::size_t commandsCopied() const { return commandsCopied_; }

 private:
  void recordFrom(const ui::Root& root, DrawList& list, const DrawList* last, bool keeping);
  void drawNode(const ui::Node& node, const ui::Transform& parent, float alpha, bool grey);
  void drawOwnAndChildren(const ui::Node& node, const ui::Transform& parent, float alpha,
                          bool grey);
  void drawShape(const ui::Shape& shape, const ui::Rect& box, float scale, float alpha, bool grey);
  void drawText(const ui::Text& text, const ui::Transform& transform, float alpha, bool grey);
  // The bar beside a list or text that scrolls; sizes in design pixels.
  void drawScrollBar(const ui::Rect& box, float visible, float content, float offset, float alpha);
  void drawLoader(const ui::Loader& loader, const ui::Transform& transform, float alpha, bool grey);
  void addImage(const std::filesystem::path& file, const ui::Rect& dest, ui::Color tint, bool grey,
                ui::SizeI rasterSize);

  // The clip lists put on their items while recording.
  bool mayShow(const ui::Rect& rect) const;
  void pushClip(const ui::Rect& rect);
  void popClip() { clips_.pop_back(); }
  bool clippedAway() const { return !clips_.empty() && clips_.back().empty(); }
  std::optional<ui::Rect> clip() const {
    return clips_.empty() ? std::nullopt : std::optional<ui::Rect>(clips_.back());
  }

  // The size a picture of `designSize` is rendered at: its size at the content scale,
  // whatever an animation scales it to now.
  ui::SizeI restSize(float designWidth, float designHeight) const;

  // Where a subtree's commands lie in the last list, and what they were drawn from.
  struct KeptSubtree {
    std::uint64_t revision = 0;
    ui::Transform parent;
    float alpha = 1;
    bool grey = false;
    std::optional<ui::Rect> clip;
    std::size_t begin = 0, end = 0;
    std::uint64_t nodes = 0;
  };
  // Copies the subtree's commands from the last list when nothing it was drawn from changed.
  bool copyKept(const ui::Node& node, const ui::Transform& parent, float alpha, bool grey);
  void keep(const ui::Node& node, const ui::Transform& parent, float alpha, bool grey,
            std::size_t begin, std::uint64_t nodesBefore);

  Painter& canvas_;
  DrawList* list_ = nullptr;
  const DrawList* last_ = nullptr;
  bool keepingRanges_ = false;
  std::unordered_map<const ui::Node*, KeptSubtree> kept_;     // in the last list
  std::unordered_map<const ui::Node*, KeptSubtree> keeping_;  // in the list being recorded
  std::uint64_t redrawAll_ = 0;
  std::size_t commandsCopied_ = 0;
  std::vector<ui::Rect> clips_;
  float contentScale_ = 1;
  ui::Color background_ = kBackground;
  std::uint64_t nodesDrawn_ = 0;
};

}  // namespace draw
