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

  Data_除魔数据* _Data = nullptr;  // the ladder's record, taken at creation
  Main::Window_ChuMo* _Window_ChuMo = nullptr;
  int 玩家血量 = 0;
  int 敌人血量 = 0;

  // The challenge button: pays and starts the duel.
  void btn_挑战();
  // One turn; true when the player strikes.
  void fun_攻击(bool 是否玩家);
  // Attacker's 攻击力 minus defender's 防御力, negative when the defence is higher.
  static int fun_攻击结果(const progression::属性字典& 攻击者, const progression::属性字典& 防御者);
  // The damage of one strike: half the combat-power lead (5 when behind) plus fun_攻击结果.
  static int fun_伤害(int 攻击方战力, int 防守方战力, const progression::属性字典& 攻击者,
                      const progression::属性字典& 防御者);
  // Where a duel stands between strikes.
  struct 对决 {
    int 玩家血量 = 0;
    int 敌人血量 = 0;
    int 回合数 = 0;
    bool 本轮有伤害 = false;  // a strike of the current round hurt its target
  };
  enum class 战况 { 继续, 胜利, 失败 };
  // One strike of `damage` on the side struck (the enemy when 是否玩家), counted as a turn:
  // the duel on screen and fun_预计胜利 both go through it.
  static 战况 fun_结算(对决& duel, bool 是否玩家, int damage);
  // Whether a duel begun now would be won, its strikes played out at once; one lasting
  // longer than k最长回合 turns counts as lost, as no player would sit it out.
  static constexpr int k最长回合 = 10000;
  static bool fun_预计胜利(int 玩家战力, const progression::属性字典& 玩家属性, int 敌人战力,
                           const progression::属性字典& 敌人属性);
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
