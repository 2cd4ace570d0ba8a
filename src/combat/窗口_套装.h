#pragma once

#include "combat/Data_套装数据.h"
#include "ui/GameWindow.h"
#include "ui/bindings/ui_TaoZhuang.h"

namespace combat {

// The set window: the set's bonus and the button that buys it with a rewarded video.
class 窗口_套装 : public gameui::GameWindow<Main::ui_TaoZhuang> {
 public:
  const Data_套装数据* _Data = nullptr;  // the set's record, taken at creation
  Main::Window_TaoZhuang* _Window_TaoZhuang = nullptr;

  void fun_ui刷新();
  // The buy button: asks for a video; the set is bought only when it was watched.
  void fun_购买();

 protected:
  void initWindow() override;
  void onOpened() override;
};

}  // namespace combat
