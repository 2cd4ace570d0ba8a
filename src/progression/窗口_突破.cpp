#include "progression/窗口_突破.h"

#include <cstdint>

#include <fmt/format.h>

#include "framework/StoredRange.h"
#include "platform/engine/Runtime.h"
#include "progression/境界.h"
#include "progression/玩家.h"
#include "progression/统计.h"
#include "ui/InformationBox.h"
#include "ui/弹出提示.h"

namespace progression {

void 窗口_突破::initWindow() {
  GameWindow::initWindow();
  _data = &玩家::GetInstance().玩家数据();
  _uiTuPo = frame();
  _uiTuPo->f_btn_突破->onClick.set([this] { fun_突破(); });
  _uiTuPo->f_丹药->onClick.set([this] { fun_吞服丹药(); });
  // The stock line beside the pill tells the count; the item's own corner count would repeat it.
  if (_uiTuPo->f_丹药->f_text_数量) _uiTuPo->f_丹药->f_text_数量->setVisible(false);
  _uiTuPo->f_动画->setVisible(false);
}

void 窗口_突破::onOpened() {
  GameWindow::onOpened();
  fun_初始化UI();
}

void 窗口_突破::fun_初始化UI() {
  if (!_uiTuPo) return;  // not opened yet
  _uiTuPo->f_bar_进度->setMax(1);
  _uiTuPo->f_bar_进度->setValue(0);

  const int level = _data->等级.Value();
  物品仓库* cave = 物品仓库::fun_当前();
  吞服丹药 = cave ? cave->fun_吞服丹药(level) : std::nullopt;

  _uiTuPo->f_text_当前境界->setText(progression::fun_获取对应等级文本(level));
  const bool 已到尽头 = 玩家::GetInstance().fun_是否已到尽头();
  const bool 可突破 = _data->是否需要突破.Value() && !已到尽头;
  // The frame's pages: the arrow to the next realm shows only when a breakthrough is due.
  _uiTuPo->f_c1->setSelectedPage(可突破 ? "可突破" : "不可突破");
  _uiTuPo->f_btn_突破->setVisible(!已到尽头);
  if (已到尽头) {
    _uiTuPo->f_text_需突破的境界->setText(k尽头文本);
    _uiTuPo->f_突破几率->setText(k最高境界文本);
  } else if (可突破) {
    _uiTuPo->f_text_需突破的境界->setText(
        progression::fun_获取对应等级文本(framework::saturateToInt(std::int64_t{level} + 1)));
    _uiTuPo->f_突破几率->setText(fmt::format("突破几率：{0}%", _data->当前等级突破几率));
  } else {
    _uiTuPo->f_text_需突破的境界->setText("当前不需要突破");
    _uiTuPo->f_突破几率->setText("当前不需要突破");
  }

  // Beyond the last realm there is no pill: the stock line and the pill stay as last drawn.
  if (!吞服丹药) return;
  _uiTuPo->f_text_库存数量->setText(
      fmt::format("{0}剩余:{1}", 吞服丹药->名称, cave->fun_获取数量(吞服丹药->名称)));
  _uiTuPo->f_丹药->setIcon("Res/物品/" + 吞服丹药->图标);
  _uiTuPo->f_丹药->setTitle(吞服丹药->名称);
}

void 窗口_突破::fun_吞服丹药() {
  switch (玩家::GetInstance().fun_吞服丹药()) {
    case 玩家::吞服结果::完成:
      fun_初始化UI();
      break;
    case 玩家::吞服结果::已到尽头:
      gameui::弹出提示::fun_弹出提示(k最高境界文本);
      break;
    case 玩家::吞服结果::不需要突破:
      gameui::弹出提示::fun_弹出提示("当前还不需要突破");
      break;
    case 玩家::吞服结果::没有丹药:
      gameui::弹出提示::fun_弹出提示("没有足够的丹药");
      break;
    case 玩家::吞服结果::几率已满:
      gameui::弹出提示::fun_弹出提示("突破几率已经达到最大值");
      break;
    case 玩家::吞服结果::无丹药可吞:
      break;
  }
}

void 窗口_突破::fun_突破() {
  if (玩家::GetInstance().fun_是否已到尽头()) return;  // no button is shown
  if (!_data->是否需要突破.Value()) {
    gameui::InformationBox::Show("经验值不足不能突破!!!");
    return;
  }
  // No closing during the run, so every run ends in its roll.
  _uiTuPo->f_closeButton->setVisible(false);
  _uiTuPo->f_动画->setVisible(true);
  // A new run cancels a running one without its completion: one roll per breakthrough.
  _uiTuPo->f_bar_进度->tweenValue(1, kRunSeconds, [this] { fun_突破结算(); });
}

void 窗口_突破::fun_突破结算() {
  const int roll = fun_掷骰();
  // The box opens before the outcome changes the player, as it always has.
  auto& player = 玩家::GetInstance();
  gameui::InformationBox::Show(player.fun_突破成功(roll) ? "突破成功!!!" : "突破失败!!!");
  player.fun_突破(roll);
  hide();
  _uiTuPo->f_closeButton->setVisible(true);
  _uiTuPo->f_动画->setVisible(false);
}

int 窗口_突破::fun_掷骰() const {
  if (_掷骰) return _掷骰();
  return engine::Runtime::current().random().Range(1, 101);
}

}  // namespace progression
