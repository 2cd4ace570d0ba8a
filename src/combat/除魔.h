#pragma once

#include <string>

#include "combat/Data_除魔数据.h"
#include "framework/SavedSystem.h"
#include "platform/engine/Subscription.h"
#include "progression/属性类型.h"

namespace combat {

// The boss ladder: one boss waits at a time, each step stronger than the last. It keeps
// and saves the boss, holds the duel's rules (the price, a strike's damage, the outcome)
// and refreshes the window once a second while it is open; 窗口_除魔 plays the duel.
class 除魔 : public framework::SavedSystem<除魔, Data_除魔数据, "除魔数据"> {
 public:
  static constexpr int k除魔灵石 = 200;
  static constexpr int k获得能量 = 50;
  static constexpr double k刷新间隔 = 1.0;
  // The highest step whose every boss fits 32-bit attributes; no save holds a higher one.
  static const int k最高层;

  // The boss that waits; the window keeps a pointer to it.
  const Data_除魔数据& 除魔数据() const { return _Data; }

  // Draws the boss of the current ID: base + ID × step × factor per attribute, and keeps it.
  void fun_创建敌人();
  // The sum of the values over the player's 战力除数, truncated; 0 for a divisor of 0.
  int fun_获取基础战力(const progression::属性字典& 属性) const;

  // Pays the challenge's spirit stones; false, and nothing paid, when they fall short.
  bool fun_支付挑战();
  // Attacker's 攻击力 minus defender's 防御力, negative when the defence is higher.
  static int fun_攻击结果(const progression::属性字典& 攻击者, const progression::属性字典& 防御者);
  // The damage of one strike: half the combat-power lead (5 when behind) plus fun_攻击结果.
  static int fun_伤害(int 攻击方战力, int 防守方战力, const progression::属性字典& 攻击者,
                      const progression::属性字典& 防御者);
  // Whether the player strikes first: at least the boss's agility.
  static bool fun_玩家先手(const progression::属性字典& 玩家属性,
                           const progression::属性字典& 敌人属性);
  // Where a duel stands between strikes.
  struct 对决 {
    int 玩家血量 = 0;
    int 敌人血量 = 0;
    int 回合数 = 0;
    bool 本轮有伤害 = false;  // a strike of the current round hurt its target
  };
  enum class 战况 { 继续, 胜利, 失败 };
  // One strike of `damage` on the side struck (the boss when 是否玩家), counted as a turn:
  // the duel on screen and fun_预计胜利 both go through it.
  static 战况 fun_结算(对决& duel, bool 是否玩家, int damage);
  // Whether a duel begun now would be won, its strikes played out at once; one lasting
  // longer than k最长回合 turns counts as lost, as no player would sit it out.
  static constexpr int k最长回合 = 10000;
  static bool fun_预计胜利(int 玩家战力, const progression::属性字典& 玩家属性, int 敌人战力,
                           const progression::属性字典& 敌人属性);
  // The same for the player as they stand against the boss that waits (drawn first if none).
  bool fun_预计胜利();
  // Draws the boss of the current step when none waits, and keeps it.
  void fun_备好敌人();
  // The boss fell: counted, the ladder climbs a step (its boss drawn when it next waits) and
  // the reward is paid. Returns the energy paid.
  int fun_胜利();
  // The player fell: counted; the boss waits as it was.
  void fun_失败();

  // The window's once-a-second refresh, from its opening to its closing.
  void fun_开始刷新();
  void fun_停止刷新();
  bool fun_正在刷新() const { return _刷新计时.active(); }

 protected:
  Data_除魔数据 savedRecord() const override { return _Data; }
  void restoreRecord(Data_除魔数据 record, bool stored) override;
  void repairRecord(Data_除魔数据& stored) const override;

 private:
  // The drawing itself; a load keeps what it draws unmarked, as the first-run record is.
  void fun_抽取敌人();

  Data_除魔数据 _Data;
  engine::Subscription _刷新计时;
};

}  // namespace combat

// Its save and load are compiled once, in its .cpp.
extern template class framework::SavedSystem<combat::除魔, combat::除魔::SavedRecord,
                                             combat::除魔::kRecordKey>;
