#pragma once

#include "items/洞府.h"
#include "ui/GameWindow.h"
#include "ui/bindings/ui_ChuShou.h"

namespace Main {
class Window_ChuShou;
}

namespace items {

// The sell window: one row per stock record with its unit price; a row opens the
// quantity dialog in sell mode.
class 窗口_出售 : public gameui::GameWindow<Main::ui_ChuShou> {
 public:
  const 库存列表* _Data = nullptr;  // the cave's stock itself
  Main::Window_ChuShou* _Window_ChuShou = nullptr;

  // Rebuilds the rows; only when the window is shown, so a row sold out on top of it
  // stays until the next showing.
  void fun_刷新列表();

 protected:
  void initWindow() override;
  void onOpened() override;
};

}  // namespace items
