#pragma once

#include "combat/Data_除妖数据.h"
#include "combat/自动出售类型.h"
#include "ui/GameWindow.h"
#include "ui/bindings/ui_ZiDongChuYao.h"

namespace ui {
class Button;
}

namespace combat {

// The auto-slaying settings: which qualities a forge sells at once, and whether pieces
// stronger than the worn one escape the sale. Each toggle is an operation of the slaying
// system, so the next forge follows it and the record is saved with it.
class 窗口_自动除妖 : public gameui::GameWindow<Main::ui_ZiDongChuYao> {
 public:
  const Data_除妖数据* _Data = nullptr;  // the slaying system's record, not a copy
  Main::Window_ZiDongChuYao* mWindow_ziDongChuYao = nullptr;

  // Copies the record into the toggles.
  void fun_刷新ui();
  // The toggle of a quality.
  ui::Button* fun_品质按钮(自动出售类型 品质) const;

 protected:
  void initWindow() override;
  void onOpened() override;
};

}  // namespace combat
