#pragma once

#include <string>

#include "ui/GameWindow.h"
#include "ui/InformationBox.h"
#include "ui/bindings/ui_XinXiKuang.h"

namespace gameui {

// The message box: a text with a confirm and a cancel button, each of which may run an
// action. Made new for every message (UIManager::ShowWindow(true)) and destroyed once
// its close animation has played.
class InformationBoxWindow : public GameWindow<Main::ui_XinXiKuang> {
 public:
  using Action = InformationBox::Action;

  Main::ui_XinXiKuang* _uiXinXiKuang = nullptr;
  Action _callBack;
  Action _cancelCallBack;

  // Fills the box: its text and the actions of confirm and cancel (either may be empty).
  void SetText(const std::string& text, Action callBack, Action cancelCallBack);

  // closing() (the toolkit's): true from the moment the box starts to close.

 protected:
  void initWindow() override;
  void playOpenAnimation() override;

 private:
  // Runs the action, then starts closing; a tap during the close animation does nothing,
  // so an action never runs twice.
  void answer(const Action& action);
  // Moves the box off the close buttons of the windows under it (InformationBoxPlacement).
  void standClearOfTheWindowsUnder();
};

}  // namespace gameui
