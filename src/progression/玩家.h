#pragma once

#include <functional>
#include <map>
#include <string>

#include "framework/SavedSystem.h"
#include "platform/engine/Subscription.h"
#include "progression/Data_玩家数据.h"
#include "progression/Data_装备数据.h"
#include "progression/功能类型.h"
#include "progression/属性类型.h"
#include "progression/装备类型.h"

namespace Main {
class ui_WanJia;
class WuQiitem;
}  // namespace Main

namespace progression {

// The player: level, experience, breakthrough chance, attributes, worn equipment,
// the feature-unlock table, and the player area of the main panel.
class 玩家 : public framework::SavedSystem<玩家, Data_玩家数据, "玩家数据"> {
 public:
  static constexpr int k默认战力除数 = 10;

  const Data_玩家数据& 玩家数据() const { return _玩家数据; }
  // Read from the setting "player.战力除数" at creation; never 0.
  int 战力除数() const { return _战力除数; }
  // The player area's equipment slots by type (none before the area is bound).
  const std::map<装备类型, Main::WuQiitem*>& 装备栏() const { return _装备栏; }

  // Progression. Experience stops at the level's requirement and raises the breakthrough
  // flag; while the flag is up, experience is refused with a floating message.
  void fun_增加经验值(int exp);
  void fun_升级();
  void fun_突破失败();
  static constexpr int k最高突破几率 = 100;  // percent
  // Whether a breakthrough rolling `roll` (1 to 100) succeeds: at most the chance.
  bool fun_突破成功(int roll) const { return roll <= _玩家数据.当前等级突破几率; }
  // Rolls a breakthrough against the chance: counts the try, then levels up (counted too)
  // or pays the failure. True when it succeeded.
  bool fun_突破(int roll);
  // What taking the realm's pill came to.
  enum class 吞服结果 { 完成, 已到尽头, 不需要突破, 没有丹药, 几率已满, 无丹药可吞 };
  // One pill of the realm from the cave for one percentage point of breakthrough chance, up
  // to 100, while a breakthrough is due; the raised chance lasts until the next roll.
  吞服结果 fun_吞服丹药();
  // At the last realm's last stage (or past it) there is no breakthrough left.
  bool fun_是否已到尽头() const;
  // 10·L·(L − 1) + 100 with L limited to 1..99.
  static int fun_获取下一等级经验值(int level);
  // The base breakthrough chance of a level in percent: max(80 − 5·level, 5).
  static int fun_获取突破几率(int level);
  void fun_升级属性增加(int level);
  // The unlock level of a feature.
  static int fun_获取开启等级(功能类型 功能);
  // Whether the player has unlocked the feature: every gate of the game asks here.
  bool fun_是否解锁(功能类型 功能) const;

  // Follows the level: called at once, then at every change, until `owner` goes.
  engine::Subscription fun_关注等级(std::function<void(int)> observer, engine::LifetimeToken owner);

  // The unlock table's flags; a feature missing from the table changes nothing.
  // A tap on the feature's button: always marked.
  void fun_记录点击(功能类型 功能);
  // Marked only when it changes the flag.
  void fun_设置解锁(功能类型 功能, bool 解锁);
  // The first red dot has been seen: marked when it had not.
  void fun_确认红点(功能类型 功能);

  // The attributes the pet and the set add; the combat power is redrawn (no animation).
  void fun_设置宠物属性(const 属性字典& 属性);
  void fun_设置套装属性(const 属性字典& 属性);

  // Equipment. fun_获取装备 gives none for an empty slot; the pointer lasts until the slot changes.
  void fun_增加装备(const Data_装备数据& 装备);
  void fun_移除装备(const Data_装备数据& 装备);
  const Data_装备数据* fun_获取装备(装备类型 类型) const;

  // Attributes and combat power. Each part is its attribute sum over 战力除数, truncated.
  属性字典 fun_获取最终属性() const;
  int fun_战力计算() const;
  int fun_获取装备战力() const;
  int fun_获取基础战力() const;
  int fun_获取宠物战力() const;
  int fun_获取套装战力() const;

  // The divisor the setting "player.战力除数" asks for; a value below 1 is refused
  // (logged) and the default 10 is kept.
  static int fun_读取战力除数设置();

  // The player area.
  void fun_ui初始化();
  void fun_战力ui更新(bool 是否播放动画);
  void fun_玩家等级UI更新();
  void fun_玩家经验值UI更新();
  void fun_装备栏UI初始化();
  void fun_装备栏UI更新(const Data_装备数据& 装备);
  void fun_属性栏ui更新();

 protected:
  Data_玩家数据 savedRecord() const override { return _玩家数据; }
  void restoreRecord(Data_玩家数据 record, bool stored) override;
  void repairRecord(Data_玩家数据& stored) const override;
  void onAwake() override { _战力除数 = fun_读取战力除数设置(); }
  void onStart() override;

 private:
  Data_玩家数据 _玩家数据;
  Main::ui_WanJia* _uiWanJia = nullptr;
  int _战力除数 = k默认战力除数;
  std::map<装备类型, Main::WuQiitem*> _装备栏;
  int fun_除以战力除数(long long 总和) const;
  void fun_装备栏UI清空(装备类型 类型);
  void fun_点击装备栏(装备类型 类型);
  void fun_显示突破红点(bool 显示);
  void fun_战力重绘();
  static void fun_修正功能开启(功能开启表& 功能开启);
};

}  // namespace progression

// Its save and load are compiled once, in its .cpp.
extern template class framework::SavedSystem<progression::玩家, progression::玩家::SavedRecord,
                                             progression::玩家::kRecordKey>;
