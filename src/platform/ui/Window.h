#pragma once

#include <memory>

#include "platform/ui/Component.h"

namespace ui {

// A window shown over the panels. Subclasses fill the four hooks:
// - initWindow: once, at the first show, before the window is drawn (set the content pane);
// - playOpenAnimation: at every show; the default calls onOpened at once;
// - onOpened: each time the window has been shown;
// - playCloseAnimation: at every hide; the default hides at once (hideImmediately).
// A window is created with std::make_shared (the root keeps it while it shows).
class Window : public Component {
 public:
  Window();
  Window* asWindow() const override { return const_cast<Window*>(this); }

  Component* contentPane() const { return contentPane_.get(); }
  // Makes `pane` the window's only child. Its child "frame" is the frame; the frame's
  // child "closeButton" hides the window when tapped.
  void setContentPane(std::shared_ptr<Component> pane);
  Component* frame() const;
  Node* closeButton() const;

  // Adds the window to the root (at the top of the windows); the first time runs
  // initWindow. Showing a shown window only brings it to the front.
  void show();
  // Plays the close animation (which ends with hideImmediately) when showing.
  void hide();
  // Removes the window from the root now; then disposes it when disposeAfterHide is set.
  void hideImmediately();
  bool isShowing() const { return parent() != nullptr; }
  // How far the window has come on screen, 0 to 1: the alpha its open and close
  // animations fade (its own, its content pane's and its frame's). The dim follows it.
  float presence() const;
  // From hide() until the window has left the screen. A closing window takes no taps, so
  // nothing it offers can be answered twice during its close animation.
  bool closing() const { return closing_; }
  // The Escape key (a phone's back key) acts as the close button's tap, and only when the
  // window shows an enabled one: a window that locks or lacks it stays. True when tapped.
  bool closeFromEscape();
  void bringToFront();
  bool initialized() const { return initialized_; }
  // A throwaway window (a message box) destroys itself once hidden.
  void setDisposeAfterHide(bool dispose) { disposeAfterHide_ = dispose; }
  bool disposeAfterHide() const { return disposeAfterHide_; }

 protected:
  virtual void initWindow() {}
  virtual void onOpened() {}
  virtual void playOpenAnimation() { onOpened(); }
  virtual void playCloseAnimation() { hideImmediately(); }

 private:
  std::shared_ptr<Component> contentPane_;
  bool initialized_ = false;
  bool disposeAfterHide_ = false;
  bool closing_ = false;
};

}  // namespace ui
