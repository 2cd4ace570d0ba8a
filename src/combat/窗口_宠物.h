#pragma once

#include "combat/Data_宠物数据.h"
#include "ui/GameWindow.h"
#include "ui/bindings/ui_ChongWu.h"

namespace combat {

// The pet window: its level, attributes and price; one button unlocks the pet, the
// other levels it up, both for spirit stones.
class 窗口_宠物 : public gameui::GameWindow<Main::ui_ChongWu> {
 public:
  const Data_宠物数据* _Data = nullptr;  // the pet's record, taken at creation
  Main::Window_ChongWu* _Window_ChongWu = nullptr;

  // Both buttons: unlocks a locked pet, levels up an unlocked one.
  void fun_升级解锁();
  void fun_刷新ui();

 protected:
  void initWindow() override;
  void onOpened() override;
};

}  // namespace combat
