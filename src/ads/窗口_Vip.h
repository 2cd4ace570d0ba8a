#pragma once

#include "ads/Data_Vip存储数据.h"
#include "ui/GameWindow.h"
#include "ui/bindings/ui_vip.h"

namespace ads {

// The VIP window: the bundle, the count to the next one, the claim and the video that
// opens VIP.
class 窗口_Vip : public gameui::GameWindow<Main::ui_vip> {
 public:
  Main::Window_vip* mWindow_vip = nullptr;  // the frame
  const Data_Vip存储数据* _Data = nullptr;  // Vip's record

  void fun_刷新ui();
  void fun_领取奖励();
  void fun_广告购买();

 protected:
  void initWindow() override;
  void onOpened() override;
};

}  // namespace ads
