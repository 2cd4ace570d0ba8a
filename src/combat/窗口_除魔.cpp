#include "combat/窗口_除魔.h"

#include <algorithm>
#include <string>

#include "combat/除妖.h"
#include "combat/除魔.h"
#include "framework/EnumNames.h"
#include "framework/StringExtensions.h"
#include "platform/ui/List.h"
#include "platform/ui/Loader.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "progression/游戏事件.h"
#include "progression/玩家.h"
#include "progression/统计.h"
#include "progression/货币.h"
#include "ui/InformationBox.h"

namespace combat {

namespace {

using progression::属性字典;
using progression::属性类型;
using progression::玩家;

constexpr const char* k灵石图标 = "<img src='ui://xhsma3veyrvui' width='32' height='32'/>";
int 取值(const 属性字典& 属性, 属性类型 type) {
  const auto found = 属性.find(type);
  return found == 属性.end() ? 0 : found->second;
}

void 填写属性(ui::List* list, const 属性字典& 属性) {
  list->removeChildrenToPool();
  for (const auto& [type, value] : 属性) {
    ui::Node* row = list->addItemFromPool();
    row->setText(framework::enumName(type) + " : " +
                 framework::StringExtensions::FormatString(std::to_string(value)));
  }
}

}  // namespace

void 窗口_除魔::initWindow() {
  GameWindow::initWindow();
  _Window_ChuMo = frame();
  _Data = &除魔::GetInstance().除魔数据();
  _Window_ChuMo->f_btn_除魔->onClick.set([this] { btn_挑战(); });
  // The turn timer is read by its fill; a percentage on it would only flicker.
  if (ui::Node* title = _Window_ChuMo->f_bar_进度->child("title")) title->setVisible(false);
}

void 窗口_除魔::onOpened() {
  GameWindow::onOpened();
  除魔& ladder = 除魔::GetInstance();
  ladder.fun_开始刷新();
  // Reopened while a duel still runs (hidden by the back key): the duel goes on as it is.
  if (_战斗中) {
    fun_刷新UI();
    return;
  }
  ladder.fun_备好敌人();
  玩家& player = 玩家::GetInstance();
  const 属性字典 玩家属性 = player.fun_获取最终属性();
  // Only the flag: the button's red dot goes at the next refresh of the gates.
  progression::游戏事件::fun_确认功能(progression::功能类型::精怪, /*刷新=*/false);

  _Window_ChuMo->f_bar_进度->setMax(1);
  _Window_ChuMo->f_bar_进度->setValue(0);
  玩家血量 = 取值(玩家属性, 属性类型::生命值);
  敌人血量 = 取值(_Data->属性, 属性类型::生命值);
  _Window_ChuMo->f_bar_玩家hp->setMax(玩家血量);
  _Window_ChuMo->f_bar_玩家hp->setValue(玩家血量);
  _Window_ChuMo->f_bar_敌人hp->setMax(敌人血量);
  _Window_ChuMo->f_bar_敌人hp->setValue(敌人血量);
  fun_刷新敌人图片();
  fun_刷新UI();
}

void 窗口_除魔::playCloseAnimation() {
  除魔::GetInstance().fun_停止刷新();
  GameWindow::playCloseAnimation();
}

void 窗口_除魔::fun_刷新UI() {
  if (!_Window_ChuMo) return;  // not opened yet
  玩家& player = 玩家::GetInstance();
  _Window_ChuMo->f_text_玩家战力->setText("战力：" + std::to_string(player.fun_战力计算()));
  _Window_ChuMo->f_text_敌人战力->setText(
      "战力：" + std::to_string(除魔::GetInstance().fun_获取基础战力(_Data->属性)));
  _Window_ChuMo->f_text_除魔价格->setText(k灵石图标 + std::to_string(_Data->除魔灵石));
  _Window_ChuMo->f_text_奖励->setText("获得能量+" + std::to_string(_Data->获得能量));
  填写属性(_Window_ChuMo->f_list_敌人属性, _Data->属性);
  填写属性(_Window_ChuMo->f_list_玩家属性, player.fun_获取最终属性());
}

void 窗口_除魔::fun_刷新敌人图片() {
  // Each step of the ladder shows its own demon, the same one every time it waits. The
  // slaying panel has listed the demons' pictures already; the folder is not read again.
  const auto& pictures = 除妖::GetInstance().妖兽图片();
  if (pictures.empty()) return;  // the package's picture stays
  const auto index = static_cast<std::size_t>(std::max(0, _Data->ID - 1)) % pictures.size();
  _Window_ChuMo->f_icon_敌人->setUrl(pictures[index]);
}

void 窗口_除魔::btn_挑战() {
  if (_战斗中) return;  // the button is locked during a duel; a scripted tap changes nothing
  if (!除魔::GetInstance().fun_支付挑战()) {
    progression::货币::fun_灵石不足提示("除魔灵石不足!是否打开商城购买");
    return;
  }
  _战斗中 = true;
  _回合数 = 0;
  _本轮有伤害 = false;
  fun_锁定按钮(true);
  const 属性字典 玩家属性 = 玩家::GetInstance().fun_获取最终属性();
  fun_攻击(除魔::fun_玩家先手(玩家属性, _Data->属性));
}

void 窗口_除魔::fun_锁定按钮(bool 锁定) {
  for (ui::Node* button : {static_cast<ui::Node*>(_Window_ChuMo->f_closeButton),
                           static_cast<ui::Node*>(_Window_ChuMo->f_btn_除魔)}) {
    button->setGrayed(锁定);
    button->setTouchable(!锁定);
  }
}

void 窗口_除魔::fun_攻击(bool 是否玩家) {
  玩家& player = 玩家::GetInstance();
  const int 玩家战力 = player.fun_战力计算();
  const 属性字典 玩家属性 = player.fun_获取最终属性();
  const int 敌人战力 = 除魔::GetInstance().fun_获取基础战力(_Data->属性);
  _Window_ChuMo->f_bar_进度->tweenValue(
      1, k回合时间, [=, this] { fun_出手(是否玩家, 玩家战力, 玩家属性, 敌人战力); });
}

void 窗口_除魔::fun_出手(bool 是否玩家, int 玩家战力, const 属性字典& 玩家属性, int 敌人战力) {
  _Window_ChuMo->f_bar_进度->setValue(0);
  // The attack is read afresh; the powers are those of the turn's start.
  const int damage = 是否玩家 ? 除魔::fun_伤害(玩家战力, 敌人战力,
                                               玩家::GetInstance().fun_获取最终属性(), _Data->属性)
                              : 除魔::fun_伤害(敌人战力, 玩家战力, _Data->属性, 玩家属性);
  除魔::对决 duel{玩家血量, 敌人血量, _回合数, _本轮有伤害};
  const 除魔::战况 outcome = 除魔::fun_结算(duel, 是否玩家, damage);
  玩家血量 = duel.玩家血量;
  敌人血量 = duel.敌人血量;
  _回合数 = duel.回合数;
  _本轮有伤害 = duel.本轮有伤害;
  _Window_ChuMo->f_bar_敌人hp->setValue(敌人血量);
  _Window_ChuMo->f_bar_玩家hp->setValue(玩家血量);

  if (outcome == 除魔::战况::胜利) {
    敌人血量 = 0;
    fun_胜利();
    return;
  }
  if (outcome == 除魔::战况::失败) {
    玩家血量 = std::max(玩家血量, 0);
    fun_死亡();
    return;
  }
  ui::Transition* strike = 是否玩家 ? _Window_ChuMo->f_玩家攻击 : _Window_ChuMo->f_敌人攻击;
  strike->play([this, 是否玩家] { fun_攻击(!是否玩家); });
}

void 窗口_除魔::fun_胜利() {
  _战斗中 = false;
  fun_锁定按钮(false);
  const int energy = 除魔::GetInstance().fun_胜利();
  gameui::InformationBox::Show("战斗结束 , 您胜利了! 恭喜您获得奖励 : 能量 + " +
                               std::to_string(energy));
  hide();
}

void 窗口_除魔::fun_死亡() {
  除魔::GetInstance().fun_失败();
  _战斗中 = false;
  fun_锁定按钮(false);
  gameui::InformationBox::Show("战斗结束 , 失败了!，请提升战力后在来挑战吧!");
  hide();
}

}  // namespace combat
