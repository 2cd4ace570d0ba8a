#pragma once

#include <map>
#include <string>

#include "combat/Data_装备数据.h"
#include "combat/装备类型.h"
#include "framework/SingletonComponent.h"
#include "progression/Data_玩家数据.h"
#include "progression/属性类型.h"

namespace Main {
class ui_WanJia;
class WuQiitem;
}  // namespace Main

namespace progression {

// The player: level, experience, breakthrough chance, attributes, worn equipment,
// the feature-unlock table, and the player area of the main panel.
class 玩家 : public framework::SingletonComponent<玩家> {
 public:
  Data_玩家数据 _玩家数据;
  Main::ui_WanJia* _uiWanJia = nullptr;
  const std::string key = "玩家数据";
  int 战力除数 = 10;  // the setting "player.战力除数"; never 0
  std::map<combat::装备类型, Main::WuQiitem*> _装备栏;

  // Progression.
  void fun_增加经验值(int exp);
  void fun_升级();
  void fun_突破失败();
  static int fun_获取下一等级经验值(int level);
  void fun_升级属性增加(int level);

  // Equipment. fun_获取装备 gives none for an empty slot.
  void fun_增加装备(const combat::Data_装备数据& 装备);
  void fun_移除装备(const combat::Data_装备数据& 装备);
  const combat::Data_装备数据* fun_获取装备(combat::装备类型 类型) const;

  // Attributes and combat power.
  属性字典 fun_获取最终属性() const;
  int fun_战力计算() const;
  int fun_获取装备战力() const;
  int fun_获取基础战力() const;
  int fun_获取宠物战力() const;
  int fun_获取套装战力() const;

  // Persistence and the player area.
  void fun_加载数据();
  void fun_存储数据() const;
  void fun_ui初始化();
  void fun_战力ui更新(bool 是否播放动画);
  void fun_玩家等级UI更新();
  void fun_玩家经验值UI更新();
  void fun_装备栏UI初始化();
  void fun_装备栏UI更新(const combat::Data_装备数据& 装备);
  void fun_属性栏ui更新();

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool hasFocus) override;
};

}  // namespace progression
