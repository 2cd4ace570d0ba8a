#pragma once

#include <chrono>
#include <string>

#include "ui/GameWindow.h"
#include "ui/bindings/ui_LiXianJiangLi.h"

namespace timed {

// The offer of the offline reward: the time away and the spirit stones it pays on 领取.
// Closing it any other way loses the offer.
class 窗口_离线奖励 : public gameui::GameWindow<Main::ui_LiXianJiangLi> {
 public:
  Main::Window_LiXianJiangLi* _uilixian = nullptr;  // the frame
  double linshiAll = 1;                             // the amount on offer
  long long _离线秒数 = 0;                          // the time away on offer, counted when paid

  void 展示奖励(std::chrono::seconds time, double linshi);

  // "00:10:00", and with whole days "2.03:04:05".
  static std::string fun_时间文本(std::chrono::seconds time);
  // A plain number, at most two decimals: "1234", "1234.5", "811.3" for 811.30000000000007.
  static std::string fun_数量文本(double amount);

 protected:
  void initWindow() override;

 private:
  void fun_领取();

  bool _已领取 = false;  // the shown offer has been paid
};

}  // namespace timed
