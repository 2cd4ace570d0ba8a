#pragma once

#include "timed/Data_挂机存储数据.h"
#include "ui/GameWindow.h"
#include "ui/bindings/ui_GuaJi.h"

namespace ui {
class Node;
}

namespace timed {

// The idle window: one row per producer with its level, output, the shared cycle and
// the spirit-stone price of its next level.
class 窗口_挂机 : public gameui::GameWindow<Main::ui_GuaJi> {
 public:
  const Data_挂机存储数据* _Data = nullptr;  // the idle record, read from 挂机
  Main::Window_GuaJi* _uiGuaJi = nullptr;    // the frame

  // Redraws every row (item count = number of producers).
  void fun_刷新列表();
  void fun_渲染列表(int index, ui::Node& row);
  // The upgrade button of the row at that position: pays, then raises the producer.
  void fun_升级(int index);

 protected:
  void initWindow() override;
  void onOpened() override;
};

}  // namespace timed
