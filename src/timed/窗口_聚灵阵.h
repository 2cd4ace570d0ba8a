#pragma once

#include <vector>

#include "platform/engine/Subscription.h"
#include "timed/Data_聚灵阵存储数据.h"
#include "ui/GameWindow.h"
#include "ui/bindings/ui_JuLingZhen.h"

namespace Main {
class JuLingZhenItem;
}

namespace ui {
class Node;
}

namespace timed {

// The spirit-gathering array's window: the workers, the cycle and its bar, the price of
// the next worker, and one row per material with + and - buttons.
class 窗口_聚灵阵 : public gameui::GameWindow<Main::ui_JuLingZhen> {
 public:
  Main::Window_JuLingZhen* _Window_JuLingZhen = nullptr;  // the frame
  const std::vector<Data_聚灵阵数据>* _Data = nullptr;    // the array's rows, read
  const Data_聚灵阵存储数据* _聚灵阵存储数据 = nullptr;   // the array's record, read
  engine::Subscription _disposable;                       // the bar's one-second refresh

  void fun_进度条刷新();
  void fun_刷新ui();
  // The row buttons: one worker more or less on the row at that position.
  void fun_增减工人(int row, bool 是否增加);
  void fun_招募工人();
  void fun_缩短时间();

 protected:
  void initWindow() override;
  void onOpened() override;
  void onCloseAnimationFinished() override;

 private:
  void fun_渲染列表(int index, ui::Node& item);
  void fun_刷新行(int row, Main::JuLingZhenItem& item);
};

}  // namespace timed
