#pragma once

#include <optional>
#include <string_view>

#include "items/Data_物品数据.h"
#include "ui/GameWindow.h"
#include "ui/bindings/ui_ShuLiangXuanZe.h"

namespace Main {
class Window_ShuLiangXuanZe;
}

namespace items {

// Asks how many units of one item to buy (from the shop) or sell (from the sell window),
// moves the spirit stones and the items, and reports the outcome in a message box.
class 窗口_数量选择 : public gameui::GameWindow<Main::ui_ShuLiangXuanZe> {
 public:
  static constexpr int k最大数量 = 10000;  // larger entries are reduced to this, silently
  // A purchase that would pass the largest count is refused whole, before any payment.
  static constexpr const char* k数量已满 = "物品数量已达上限，无法购买";

  // What an entry means: none for a text that is not a 32-bit whole number; the number
  // itself otherwise. Anything but a positive one is refused with the same message.
  static std::optional<int> fun_解析数量(std::string_view text);

  Main::Window_ShuLiangXuanZe* _Window_ShuLiangXuanZe = nullptr;
  bool _是否购买 = true;
  Data_物品数据 _物品数据;

  // Enters the dialog for an item, right after it has been opened.
  void fun_刷新数据(const Data_物品数据& item, bool 是否购买);
  void fun_ui刷新();
  // The button: buys or sells the entered quantity.
  void fun_出售购买();
  // Redraws the inventory window's stacks when it is showing.
  static void fun_出售窗口刷新();

 protected:
  void initWindow() override;
  void onCloseAnimationFinished() override;

 private:
  void fun_购买(int 数量);
  void fun_出售(int 数量);
};

}  // namespace items
