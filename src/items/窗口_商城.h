#pragma once

#include "ui/GameWindow.h"
#include "ui/bindings/ui_ShangCheng.h"

namespace items {

// The shop: pills and materials for spirit stones, and the special offers.
class 窗口_商城 : public ui::GameWindow<Main::ui_ShangCheng> {
 public:
  // The message box every short payment shows: "灵石不足，前往商店购买灵石", whose
  // confirm opens the shop.
  static void fun_灵石不足提示();
};

}  // namespace items
