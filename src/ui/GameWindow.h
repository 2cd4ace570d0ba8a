#pragma once

#include <cassert>
#include <memory>
#include <type_traits>

#include "platform/ui/Transition.h"
#include "platform/ui/Window.h"
#include "ui/UIManager.h"

namespace gameui {

// The common shape of every game window. Shell is the binding of the window's content
// pane (for example Main::ui_TuPo), whose f_frame is the window's frame (Window_TuPo)
// and whose transitions "show" and "hide" open and close it. Windows derive from it,
// call the base hook first, then do their own part.
template <class Shell>
class GameWindow : public ui::Window {
 public:
  using Frame = std::remove_pointer_t<decltype(Shell::f_frame)>;

  // The content pane and its frame, once initWindow has run.
  Shell* content() const { return content_; }
  Frame* frame() const { return content_ ? content_->f_frame : nullptr; }

 protected:
  // The content pane from the shell item, full-screen; the frame's closeButton hides.
  void initWindow() override {
    ui::Window::initWindow();
    auto pane = UIManager::LoadComponent(Shell::PackageName, Shell::ItemName);
    content_ = dynamic_cast<Shell*>(pane.get());
    assert(content_ && "the shell item must be built as its binding class (BindAll)");
    pane->makeFullScreen();
    setContentPane(std::move(pane));
  }

  // The default show step (which calls onOpened), then "show".
  void playOpenAnimation() override {
    ui::Window::playOpenAnimation();
    if (ui::Transition* show = content_ ? content_->transition("show") : nullptr) {
      show->setInvalidateBatchingEveryTime(true);
      show->play();
    }
  }

  void onOpened() override { ui::Window::onOpened(); }

  // "hide", then the window's own clean-up, then the default hide step (which
  // destroys a throwaway window).
  void playCloseAnimation() override {
    ui::Transition* hide = content_ ? content_->transition("hide") : nullptr;
    if (!hide) {
      finishClosing();
      return;
    }
    hide->play([this] { finishClosing(); });
  }

  // What a window does once its close animation has ended, before it leaves the screen.
  virtual void onCloseAnimationFinished() {}

 private:
  void finishClosing() {
    onCloseAnimationFinished();
    ui::Window::playCloseAnimation();
  }

  Shell* content_ = nullptr;
};

}  // namespace gameui
