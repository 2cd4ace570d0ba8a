#include "items/窗口_抽奖.h"

#include <string>

#include <fmt/format.h>

#include "items/抽奖.h"
#include "items/窗口_商城.h"
#include "platform/ui/List.h"
#include "platform/ui/MovieClip.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "progression/游戏事件.h"
#include "progression/玩家.h"
#include "progression/货币.h"
#include "ui/InformationBox.h"
#include "ui/UIManager.h"
#include "ui/bindings/ChouJiangitem.h"
#include "ui/bindings/Window_ChouJiang.h"
#include "ui/弹出提示.h"
#include "ui/日志.h"

namespace items {

namespace {

using progression::货币类型;

}  // namespace

void 窗口_抽奖::initWindow() {
  GameWindow::initWindow();
  _Data = &抽奖::GetInstance().奖池();
  _Window_ChouJiang = frame();
  ui::List* list = _Window_ChouJiang->f_list;
  list->removeChildrenToPool();
  list->setVirtual();
  list->setItemRenderer([this](int index, ui::Node& item) { fun_渲染列表(index, item); });
  const char* icon = 抽奖::k货币类型 == 货币类型::灵石
                         ? "<img src='ui://xhsma3veyrvui' width='32' height='32'/>{0}"
                         : "<img src='ui://xhsma3veyrvud' width='32' height='32'/>{0}";
  _Window_ChouJiang->f_text_出售价格->setText(fmt::format(fmt::runtime(icon), 抽奖::k价格));
  _Window_ChouJiang->f_btn_开奖->onClick.set([this] { 点击抽奖(); });
}

void 窗口_抽奖::onOpened() {
  GameWindow::onOpened();
  progression::游戏事件::fun_确认功能(progression::功能类型::抽奖);
  fun_刷新列表();
  // A prize decided while the window was away is presented now; a running draw is not
  // decided yet, and presents its prize when it ends.
  if (!抽奖::GetInstance().是否在抽奖()) fun_中奖显示();
}

void 窗口_抽奖::fun_刷新列表() {
  if (!_Window_ChouJiang) return;  // not opened yet
  _Window_ChouJiang->f_list->setNumItems(static_cast<int>(_Data->size()));
}

void 窗口_抽奖::fun_渲染列表(int index, ui::Node& item) {
  if (index < 0 || index >= static_cast<int>(_Data->size())) return;
  const Data_抽奖数据& slot = (*_Data)[static_cast<std::size_t>(index)];
  item.setText(slot.物品数据->名称);
  item.setIcon("Res/物品/" + slot.物品数据->名称);
  if (auto* row = dynamic_cast<Main::ChouJiangitem*>(&item)) {
    row->f_text_数量->setText("x" + std::to_string(slot.奖励数量));
    row->f_特效->setVisible(slot.是否选中);
  }
}

void 窗口_抽奖::点击抽奖() {
  switch (抽奖::GetInstance().fun_开奖()) {
    case 抽奖::开奖结果::正在抽奖:
      gameui::弹出提示::fun_弹出提示("正在抽奖中,请稍后再试!");
      return;
    case 抽奖::开奖结果::货币不足:
      if (抽奖::k货币类型 == 货币类型::灵石) {
        progression::货币::fun_灵石不足提示();
      } else {
        progression::货币::fun_灵石不足提示("能量不足，前往商店购买灵石");
      }
      return;
    case 抽奖::开奖结果::开始:
      // No closing during a draw: the prize is presented here when it ends.
      _Window_ChouJiang->f_closeButton->setEnabled(false);
      return;
  }
}

void 窗口_抽奖::fun_中奖显示() {
  if (const Data_抽奖数据* prize = 抽奖::GetInstance().fun_中奖格()) {
    gameui::InformationBox::Show(
        fmt::format("中奖物品为\n{0}x{1}\n已自动放入洞府中!", prize->物品数据->名称,
                    prize->奖励数量),
        [this] { fun_领取奖品(true); }, [this] { fun_领取奖品(false); });
  }
  _Window_ChouJiang->f_closeButton->setEnabled(true);
}

void 窗口_抽奖::fun_领取奖品(bool 记日志) {
  const std::optional<抽奖::奖品> prize = 抽奖::GetInstance().fun_领取奖品();
  if (!prize) return;
  if (记日志) {
    gameui::日志::GetInstance().fun_添加日志(
        fmt::format("抽奖获得{0}x{1}", prize->名称, prize->数量));
  }
  fun_刷新列表();
}

}  // namespace items
