#pragma once

#include "combat/Data_除魔数据.h"
#include "progression/属性类型.h"
#include "ui/GameWindow.h"
#include "ui/bindings/ui_ChuMo.h"

namespace combat {

// The boss duel: both fighters, their hit points and attributes, and the challenge
// button. A challenge costs spirit stones; then the two sides strike in turn, each
// turn filling the timer bar for half a second, until one side falls.
class 窗口_除魔 : public gameui::GameWindow<Main::ui_ChuMo> {
 public:
  static constexpr double k回合时间 = 0.5;
  // A duel ends when one side falls. Only a round of two strikes in which neither side hurt
  // the other is a defeat: the strikes repeat, so nobody would ever fall.

  const Data_除魔数据* _Data = nullptr;  // the ladder's record, taken at creation
  Main::Window_ChuMo* _Window_ChuMo = nullptr;
  int 玩家血量 = 0;
  int 敌人血量 = 0;

  // The challenge button: pays and starts the duel.
  void btn_挑战();
  // One turn; true when the player strikes.
  void fun_攻击(bool 是否玩家);
  void fun_胜利();
  void fun_死亡();
  void fun_刷新UI();
  bool fun_战斗中() const { return _战斗中; }

 protected:
  void initWindow() override;
  void onOpened() override;
  void playCloseAnimation() override;

 private:
  void fun_出手(bool 是否玩家, int 玩家战力, const progression::属性字典& 玩家属性, int 敌人战力);
  void fun_锁定按钮(bool 锁定);
  void fun_刷新敌人图片();

  bool _战斗中 = false;
  int _回合数 = 0;
  bool _本轮有伤害 = false;
};

}  // namespace combat
