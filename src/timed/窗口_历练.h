#pragma once

#include <string>
#include <vector>

#include "timed/Data_历练存储数据.h"
#include "timed/历练.h"
#include "ui/GameWindow.h"
#include "ui/bindings/ui_LiLian.h"

namespace Main {
class LiLianitem;
}

namespace ui {
class Node;
}

namespace timed {

// The expedition window: one row per place with its requirement, its run's progress and,
// once a run has ended, the reward waiting to be claimed.
class 窗口_历练 : public gameui::GameWindow<Main::ui_LiLian> {
 public:
  const std::vector<Data_历练存储数据>* _Data = nullptr;  // the rows, read from 历练
  Main::Window_LiLian* _Window_LiLian = nullptr;          // the frame

  // Redraws every row (item count = number of rows).
  void fun_刷新数据();
  void fun_渲染列表(int index, ui::Node& row);
  // The row buttons; each finds its place by the row's title.
  void fun_历练一次(Main::LiLianitem& item);
  void fun_历练十次(Main::LiLianitem& item);
  void fun_普通领取(Main::LiLianitem& item);
  // The doubled claim by ad is not offered: the button is hidden and does nothing.
  void fun_加倍领取(Main::LiLianitem& item);

  void fun_历练开始(const Data_历练存储数据& row, int times);
  void fun_领取奖励(const Data_历练存储数据& row, bool 是否加倍领取);

  // The row title: the place's name in two lines of two characters.
  static std::string fun_行标题(const std::string& 名称);

 protected:
  void initWindow() override;
  void onOpened() override;

 private:
  const Data_历练存储数据* fun_查找行(const Main::LiLianitem& item) const;
  // False (with its toast) when the row is running or the player is too weak.
  bool fun_能否开始(const Data_历练存储数据& row) const;
  // True when the run started; else the toast or the shop's box says why not.
  static bool fun_提示(历练::开始结果 result);
};

}  // namespace timed
