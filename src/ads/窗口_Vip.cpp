#include "ads/窗口_Vip.h"

#include <fmt/format.h>

#include "ads/Vip.h"
#include "framework/EnumNames.h"
#include "ui/弹出提示.h"

namespace ads {

void 窗口_Vip::initWindow() {
  GameWindow::initWindow();
  mWindow_vip = frame();
  _Data = &Vip::GetInstance().Vip数据();
  mWindow_vip->f_btn_领取奖励->onClick.set([this] { fun_领取奖励(); });
  mWindow_vip->f_btn_广告购买->onClick.set([this] { fun_广告购买(); });
}

void 窗口_Vip::onOpened() {
  GameWindow::onOpened();
  fun_刷新ui();
}

void 窗口_Vip::fun_刷新ui() {
  if (!mWindow_vip) return;  // not opened yet
  ui::List& list = *mWindow_vip->f_list;
  list.removeChildrenToPool();
  // The old rows went back to the pool above, so repeated refreshes replace the bundle instead of
  // lengthening it.
  for (const Data_Vip数据& entry : _Data->领取数据) {
    list.addItemFromPool()->setText(
        fmt::format("{0}x{1}", framework::enumName(entry._领取类型), entry._领取数量));
  }
  // A total of 100 with 30 gone by shows 70; while VIP is not open the label is blank.
  mWindow_vip->f_text_倒计时->setText(
      _Data->是否开通 ? fmt::format("倒计时：{0}", _Data->领取总时间 - _Data->当前时间) : "");
  mWindow_vip->f_是否可领取->setVisible(_Data->是否可领取);
  mWindow_vip->f_已购买->setVisible(_Data->是否开通);
  mWindow_vip->f_btn_广告购买->setGrayed(_Data->是否开通);
}

void 窗口_Vip::fun_领取奖励() {
  if (!_Data->是否可领取) {
    gameui::弹出提示::fun_弹出提示("没有可领取的奖励");
    return;
  }
  Vip::GetInstance().fun_领取奖励();
  fun_刷新ui();
  gameui::弹出提示::fun_弹出提示("奖励已领取!");
}

void 窗口_Vip::fun_广告购买() {
  if (_Data->是否开通) {
    gameui::弹出提示::fun_弹出提示("已经开通过了!");
    return;
  }
  Vip::GetInstance().fun_广告购买();
}

}  // namespace ads
