#pragma once

#include <cstdint>

#include "platform/ui/Geometry.h"

union SDL_Event;

namespace ui {
class Root;
class TextInput;
}  // namespace ui

namespace sdl {

// Turns SDL input into the UI root's input, in design pixels: mouse and touch
// (window coordinates -> pixels -> design pixels), the wheel on the list under the
// pointer, typed text to the focused input, and the keys the root answers (Return,
// Backspace, Escape and a phone's back key).
class InputTranslator {
 public:
  // Design pixels one wheel notch scrolls.
  static constexpr float kWheelStep = 90;

  explicit InputTranslator(ui::Root& root) : root_(root) {}

  // The window's size in its own coordinates and in pixels (they differ on HiDPI screens).
  void setWindowGeometry(ui::SizeI windowSize, ui::SizeI pixelSize);
  ui::Point toDesign(float windowX, float windowY) const;
  // The other way: where a design point is in window coordinates (for a host that taps).
  ui::Point toWindow(ui::Point design) const;

  // Hands one event to the root; true when it was input the tree may answer (redraw).
  bool handle(const SDL_Event& event);
  // Starts SDL text input (and the IME box) while an input has the focus, stops it otherwise.
  void syncTextInput();

 private:
  ui::Point fingerToDesign(float normalisedX, float normalisedY) const;

  ui::Root& root_;
  ui::SizeI windowSize_{1, 1};
  ui::SizeI pixelSize_{1, 1};
  ui::Point pointer_;
  bool mouseDown_ = false;
  std::int64_t finger_ = -1;  // the finger that presses; others are ignored
  const ui::TextInput* textInputFor_ = nullptr;
  bool textInputStarted_ = true;  // SDL starts it with the video subsystem on desktops
};

}  // namespace sdl
