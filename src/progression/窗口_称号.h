#pragma once

#include "ui/GameWindow.h"
#include "ui/bindings/ui_ChengHao.h"

namespace progression {

// The title window: the common window shape and nothing else yet. No control of the
// game opens it.
class 窗口_称号 : public gameui::GameWindow<Main::ui_ChengHao> {
 public:
  Main::Window_ChengHao* _chengHao = nullptr;  // the frame

 protected:
  void initWindow() override {
    GameWindow::initWindow();
    _chengHao = frame();
  }
};

}  // namespace progression
