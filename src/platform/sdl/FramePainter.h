#pragma once

#include <cstdint>

#include "platform/draw/DrawList.h"
#include "platform/draw/ScrollMove.h"
#include "platform/draw/TreeRenderer.h"
#include "platform/sdl/Underlay.h"
#include "platform/ui/Geometry.h"

struct SDL_Texture;

namespace ui {
class Root;
}

namespace sdl {

class Canvas;

// Paints the UI tree into the window by drawing anew only what changed: it compares
// the tree's draw commands with the last ones and redraws the differing areas. An
// output that keeps its pixels (the software renderer's window or surface) is drawn
// into directly and only those areas need showing; otherwise the frame is kept in a
// texture, redrawn there and copied out whole. A changed label costs a small draw
// instead of the whole screen.
class FramePainter {
 public:
  enum class Output { KeepsPixels, LosesPixels };
  explicit FramePainter(Canvas& canvas, Output output = Output::LosesPixels);
  ~FramePainter();
  FramePainter(const FramePainter&) = delete;
  FramePainter& operator=(const FramePainter&) = delete;

  // Brings the output up to date with `root`. False when nothing visible changed
  // and the output need not be presented; `exposed` (the window lost its pixels)
  // always copies the kept frame out.
  bool paint(const ui::Root& root, bool exposed);
  // Forgets the kept frame (the renderer lost its textures): the next paint draws all.
  void reset();

  // What the last paint drew anew, in output pixels, and how many commands it played.
  double lastArea() const { return lastArea_; }
  // The pixels the last paint moved instead of drawing them (a list scrolled).
  double lastMoved() const { return lastMoved_; }
  // The areas of the output the last paint changed (all of it when exposed or copied out).
  const std::vector<ui::Rect>& changedAreas() const { return changed_; }
  std::size_t lastCommands() const { return lastCommands_; }
  // Commands of the last frame copied from the one before (subtrees that stood still).
  std::size_t lastCopied() const { return renderer_.commandsCopied(); }

 private:
  // Forgets the frame shown and its texture.
  void dropFrame();
  bool keepFrame(ui::SizeI size);
  void copyOut() const;
  // Draws spare_, the frame just recorded, whole.
  bool paintWhole(ui::SizeI size, bool exposed);
  // Redraws `areas` on the current render target.
  void redraw(const std::vector<ui::Rect>& areas);
  void prefetchImages();
  // Images the frame shows stay cached; others beyond a small spare are released.
  void releaseImagesOffScreen();

  Canvas& canvas_;
  Output output_;
  std::vector<ui::Rect> changed_;
  ui::SizeI shownSize_;
  draw::TreeRenderer renderer_;
  Underlay underlay_;
  draw::ScrollMove scrollMove_;
  draw::DrawList shown_;
  draw::DrawList spare_;  // the frame before shown_, recorded over by the next paint
  SDL_Texture* frame_ = nullptr;
  ui::SizeI frameSize_;
  bool valid_ = false;  // frame_ holds what shown_ draws
  double lastArea_ = 0;
  double lastMoved_ = 0;
  std::size_t lastCommands_ = 0;
};

}  // namespace sdl
