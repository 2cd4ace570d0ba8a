#pragma once

#include <cstdint>

#include "platform/sdl/DrawList.h"
#include "platform/sdl/Geometry.h"
#include "platform/sdl/TreeRenderer.h"

struct SDL_Texture;

namespace ui {
class Root;
}

namespace sdl {

class Canvas;

// Paints the UI tree into the window by drawing anew only what changed: it keeps
// the last frame in a texture, compares the tree's draw commands with the last
// ones, redraws the differing areas into the texture and copies it to the output.
// A changed label costs a small draw instead of the whole screen.
class FramePainter {
 public:
  explicit FramePainter(Canvas& canvas);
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
  std::size_t lastCommands() const { return lastCommands_; }

 private:
  bool keepFrame(SizeI size);
  void copyOut() const;

  Canvas& canvas_;
  TreeRenderer renderer_;
  DrawList shown_;
  SDL_Texture* frame_ = nullptr;
  SizeI frameSize_;
  bool valid_ = false;  // frame_ holds what shown_ draws
  double lastArea_ = 0;
  std::size_t lastCommands_ = 0;
};

}  // namespace sdl
