#pragma once

#include <vector>

#include "items/Data_物品数据.h"
#include "progression/广告类型.h"
#include "ui/GameWindow.h"
#include "ui/bindings/ui_ShangCheng.h"

namespace Main {
class Window_ShangCheng;
}

namespace items {

// The shop: every catalogue item for spirit stones (through the quantity dialog), and the
// special goods paid by watching a rewarded video.
class 窗口_商城 : public gameui::GameWindow<Main::ui_ShangCheng> {
 public:
  // The spirit-stone icon that stands before every price in a list.
  static constexpr const char* k灵石图标 = "<img src='ui://xhsma3veyrvui' width='32' height='32'/>";

  // Opens the shop on the tab that sells spirit stones, whichever tab was shown last: where
  // every "not enough stones" box and the stones' plus button lead.
  static void fun_打开灵石页();

  const std::vector<Data_物品数据>* _物品数据 = nullptr;  // the cave's catalogue
  Main::Window_ShangCheng* _Window_ShangCheng = nullptr;

  void fun_普通商品初始化();
  void fun_特殊商品刷新();
  // The ad's outcome, after the ad system has counted a successful watch.
  void fun_特殊商品购买成功(progression::广告类型 类型);
  void fun_特殊商品购买失败();

 protected:
  void initWindow() override;
  void onOpened() override;

 private:
  void fun_购买特殊商品(progression::广告类型 类型);
};

}  // namespace items
