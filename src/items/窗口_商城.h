#pragma once

#include <map>
#include <vector>

#include "ads/Data_广告数据.h"
#include "ads/广告类型.h"
#include "items/Data_物品数据.h"
#include "ui/GameWindow.h"
#include "ui/bindings/ui_ShangCheng.h"

namespace Main {
class Window_ShangCheng;
}

namespace items {

// The shop: every catalogue item for spirit stones (through the quantity dialog), and the
// special goods paid by watching a rewarded video.
class 窗口_商城 : public ui::GameWindow<Main::ui_ShangCheng> {
 public:
  // The spirit-stone icon that stands before every price in a list.
  static constexpr const char* k灵石图标 = "<img src='ui://xhsma3veyrvui' width='32' height='32'/>";
  static constexpr int k工人奖励 = 2;  // workers paid with every special good

  // The message box every short payment shows: "灵石不足，前往商店购买灵石", whose
  // confirm opens the shop.
  // The box that leads to the shop. `提问窗口`, a dialog over the shop that asked, closes
  // when the player goes: the shop would otherwise come forward and hide it.
  static void fun_灵石不足提示(ui::Window* 提问窗口 = nullptr);
  // Opens the shop on the tab that sells spirit stones, whichever tab was shown last: where
  // every "not enough stones" box leads.
  static void fun_打开灵石页();

  // Base amount of each special good, keyed by its ad type; only 灵石 is sold so far.
  static std::map<ads::广告类型, int> fun_特殊商品基础表();
  // What the special good of that type pays now: base x (total watches + 1).
  int fun_特殊商品数量(ads::广告类型 类型) const;

  const std::map<ads::广告类型, ads::Data_广告数据>* _Data = nullptr;  // the ad system's records
  const std::vector<Data_物品数据>* _物品数据 = nullptr;               // the cave's catalogue
  Main::Window_ShangCheng* _Window_ShangCheng = nullptr;

  void fun_普通商品初始化();
  void fun_特殊商品刷新();
  // The ad's outcome, after the ad system has counted a successful watch.
  void fun_特殊商品购买成功(ads::广告类型 类型);
  void fun_特殊商品购买失败();

 protected:
  void initWindow() override;
  void onOpened() override;

 private:
  void fun_购买特殊商品(ads::广告类型 类型);
};

}  // namespace items
