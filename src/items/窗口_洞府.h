#pragma once

#include <memory>

#include "items/库存堆列表.h"
#include "ui/GameWindow.h"
#include "ui/bindings/ui_DongFu.h"

namespace Main {
class Window_DongFu;
}

namespace ui {
class Node;
}

namespace items {

// The inventory: the stock in stacks of at most 99, with the way to the shop and to
// the sell window.
class 窗口_洞府 : public gameui::GameWindow<Main::ui_DongFu> {
 public:
  库存堆列表 _data;  // the stacks shown
  Main::Window_DongFu* _uiDongFu = nullptr;

  // Sorts the stock and shows it again as stacks.
  void fun_刷新库存列表();
  void fun_渲染列表(int index, ui::Node& item);

 protected:
  void initWindow() override;
  void onOpened() override;

 private:
  // Tells the cave how to refresh this window; expires with the window.
  std::shared_ptr<const int> _alive = std::make_shared<const int>(0);
};

}  // namespace items
