#pragma once

#include <string>

#include "platform/ui/Component.h"

namespace ui {

// A component that reacts to taps: a plain button, a check button (each tap toggles
// `selected`) or a radio button (a tap selects it). Its child "title" shows the title
// and its child "loader" named "icon" the icon; a controller named "button", when the
// item has one, follows the state (pages "up" and "down"). A button may switch a
// page of its parent's controller (tabs).
class Button : public Component {
 public:
  Button() : Component(NodeKind::Button) { setOpaque(true); }

  std::string title() const;
  void setTitle(const std::string& title);
  std::string text() const override { return title(); }
  void setText(const std::string& text) override { setTitle(text); }
  std::string icon() const override;
  void setIcon(const std::string& url) override;
  void setTitleColor(Color color);
  void setTitleFontSize(int size);

  ButtonMode mode() const { return mode_; }
  void setMode(ButtonMode mode) { mode_ = mode; }
  bool selected() const { return selected_; }
  void setSelected(bool selected);
  // When false a tap does not toggle a check button (the game sets the state itself).
  bool changeStateOnClick() const { return changeStateOnClick_; }
  // Whether a tap plays the root's click sound.
  bool sound() const { return sound_; }
  void setSound(bool sound) { sound_ = sound; }
  void setRelatedController(const std::string& controller, int page);
  // A tab button shows itself selected while its controller is on its page.
  void followController(const Controller& controller);

  // The root calls this for a tap, before the click handlers run.
  void handleTap();
  // Held under a finger: drawn a little smaller about its centre, so a press shows before
  // the release decides whether it was a tap. The root sets it.
  void setPressed(bool pressed);
  bool pressed() const { return pressed_; }
  static constexpr float kPressedScale = 0.93f;

  void applyLook(const Look& look) override;
  void readLook(Look& into) const override;
  void onConstructed() override;

 private:
  void showState();

  std::string title_;
  std::string icon_;
  ButtonMode mode_ = ButtonMode::Common;
  bool selected_ = false;
  bool changeStateOnClick_ = true;
  bool sound_ = true;
  std::string relatedController_;
  int relatedPage_ = 0;
  bool pressed_ = false;
  Point restScale_{1, 1};  // the scale and pivot to go back to at the release
  Point restPivot_;
};

}  // namespace ui
