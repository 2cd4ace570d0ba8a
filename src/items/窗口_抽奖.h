#pragma once

#include <vector>

#include "items/Data_抽奖数据.h"
#include "ui/GameWindow.h"
#include "ui/bindings/ui_ChouJiang.h"

namespace Main {
class Window_ChouJiang;
}

namespace ui {
class Node;
}

namespace items {

// The lottery window: the wheel, the price of a draw and the draw button.
class 窗口_抽奖 : public gameui::GameWindow<Main::ui_ChouJiang> {
 public:
  const std::vector<Data_抽奖数据>* _Data = nullptr;  // the lottery's wheel itself
  Main::Window_ChouJiang* _Window_ChouJiang = nullptr;

  void fun_刷新列表();
  void fun_渲染列表(int index, ui::Node& item);
  // The draw button: pays and starts a draw.
  void 点击抽奖();
  // Presents the decided prize, if there is one; either answer puts it into the cave.
  void fun_中奖显示();

 protected:
  void initWindow() override;
  void onOpened() override;

 private:
  void fun_领取奖品(bool 记日志);
};

}  // namespace items
