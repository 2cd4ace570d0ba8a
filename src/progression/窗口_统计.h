#pragma once

#include <string>

#include "progression/统计类型.h"
#include "ui/GameWindow.h"
#include "ui/bindings/ui_TongJi.h"

namespace progression {

// The statistics window, opened from the settings window: one row per statistic.
class 窗口_统计 : public gameui::GameWindow<Main::ui_TongJi> {
 public:
  Main::Window_TongJi* _tongJi = nullptr;  // the frame

  void fun_刷新();
  // A statistic as its row shows it: times as hours and minutes, amounts abbreviated.
  static std::string fun_数值文本(统计类型 类型, double 值);

 protected:
  void initWindow() override;
  void onOpened() override;
};

}  // namespace progression
