#include "platform/sdl/InputTranslator.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/Root.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Window.h"

namespace sdl {

void InputTranslator::setWindowGeometry(ui::SizeI windowSize, ui::SizeI pixelSize) {
  windowSize_ = {std::max(1, windowSize.width), std::max(1, windowSize.height)};
  pixelSize_ = {std::max(1, pixelSize.width), std::max(1, pixelSize.height)};
}

// In a window 1280 wide with 2560 pixels the factor is 2, so a click at x = 100 is pixel 200
// before the root converts it.
ui::Point InputTranslator::toDesign(float windowX, float windowY) const {
  const float toPixelsX = static_cast<float>(pixelSize_.width) / windowSize_.width;
  const float toPixelsY = static_cast<float>(pixelSize_.height) / windowSize_.height;
  return root_.screenToDesign({windowX * toPixelsX, windowY * toPixelsY});
}

ui::Point InputTranslator::toWindow(ui::Point design) const {
  const ui::Point pixels = root_.designToScreen(design);
  return {pixels.x * windowSize_.width / static_cast<float>(pixelSize_.width),
          pixels.y * windowSize_.height / static_cast<float>(pixelSize_.height)};
}

ui::Point InputTranslator::fingerToDesign(float normalisedX, float normalisedY) const {
  return root_.screenToDesign({normalisedX * static_cast<float>(pixelSize_.width),
                               normalisedY * static_cast<float>(pixelSize_.height)});
}

bool InputTranslator::handle(const SDL_Event& event) {
  switch (event.type) {
    // Touch arrives as fingers; SDL's mouse copies of it would press twice.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
        return false;
      }
      pointer_ = toDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      mouseDown_ = true;
      root_.pointerDown(pointer_);
      return true;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      // The position is stored with the button up as well, because the wheel needs it. Such a move
      // returns false, so hovering causes no redraw.
      pointer_ = toDesign(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      if (!mouseDown_) return false;
      root_.pointerMove(pointer_);
      return true;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
          !mouseDown_) {
        return false;
      }
      pointer_ = toDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      mouseDown_ = false;
      root_.pointerUp(pointer_);
      return true;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
      float dx = event.wheel.preciseX, dy = event.wheel.preciseY;
      // A flipped wheel reports reversed values; turning them back gives one direction for both
      // settings.
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        dx = -dx;
        dy = -dy;
      }
      // SDL's wheel is positive away from the user, which scrolls a list up.
      root_.scroll(pointer_, dx * kWheelStep, -dy * kWheelStep);
      return true;
    }
    case SDL_FINGERDOWN:
      // Touches SDL makes from the mouse are skipped, as the mouse cases handle those. While one
      // finger is held, a second one is ignored until the first lifts.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || finger_ >= 0) return false;
      finger_ = event.tfinger.fingerId;
      pointer_ = fingerToDesign(event.tfinger.x, event.tfinger.y);
      root_.pointerDown(pointer_);
      return true;
    case SDL_FINGERMOTION:
      if (event.tfinger.fingerId != finger_) return false;
      pointer_ = fingerToDesign(event.tfinger.x, event.tfinger.y);
      root_.pointerMove(pointer_);
      return true;
    case SDL_FINGERUP:
      if (event.tfinger.fingerId != finger_) return false;
      finger_ = -1;
      pointer_ = fingerToDesign(event.tfinger.x, event.tfinger.y);
      root_.pointerUp(pointer_);
      return true;
    case SDL_TEXTINPUT:
      if (!root_.focusedInput()) return false;
      root_.typeText(event.text.text);
      return true;
    case SDL_KEYDOWN:
      switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
          return root_.keyDown(ui::Key::Backspace);
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          return root_.keyDown(ui::Key::Return);
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
          return root_.keyDown(ui::Key::Escape);
        default:
          return false;
      }
    default:
      return false;
  }
}

void InputTranslator::syncTextInput() {
  const ui::TextInput* focused = root_.focusedInput();
  if (!focused) {
    if (textInputStarted_) SDL_StopTextInput();
    textInputStarted_ = false;
    textInputFor_ = nullptr;
    return;
  }
  if (focused == textInputFor_ && textInputStarted_) return;
  // The IME's candidate box goes under the input, in window coordinates.
  const ui::Rect design = focused->globalRect();
  const float scale = root_.contentScale();
  const ui::Point corner = root_.designToScreen({design.x, design.y});
  const float toWindowX = static_cast<float>(windowSize_.width) / pixelSize_.width;
  const float toWindowY = static_cast<float>(windowSize_.height) / pixelSize_.height;
  SDL_Rect area{static_cast<int>(corner.x * toWindowX), static_cast<int>(corner.y * toWindowY),
                static_cast<int>(std::ceil(design.width * scale * toWindowX)),
                static_cast<int>(std::ceil(design.height * scale * toWindowY))};
  SDL_SetTextInputRect(&area);
  SDL_StartTextInput();
  textInputStarted_ = true;
  textInputFor_ = focused;
}

}  // namespace sdl
