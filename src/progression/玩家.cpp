#include "progression/玩家.h"

namespace progression {

// Placeholder until the player system lands.
void 玩家::Awake() { SingletonComponent::Awake(); }
void 玩家::Start() {}
void 玩家::OnApplicationFocus(bool) {}

void 玩家::fun_增加经验值(int exp) { _玩家数据.经验值.SetValue(_玩家数据.经验值.Value() + exp); }
void 玩家::fun_升级() { _玩家数据.等级.SetValue(_玩家数据.等级.Value() + 1); }
void 玩家::fun_突破失败() {}
int 玩家::fun_获取下一等级经验值(int level) { return 10 * level * (level - 1) + 100; }
void 玩家::fun_升级属性增加(int) {}
void 玩家::fun_增加装备(const combat::Data_装备数据& 装备) { _玩家数据.装备栏[装备.类型] = 装备; }
void 玩家::fun_移除装备(const combat::Data_装备数据& 装备) { _玩家数据.装备栏.erase(装备.类型); }
const combat::Data_装备数据* 玩家::fun_获取装备(combat::装备类型 类型) const {
  const auto found = _玩家数据.装备栏.find(类型);
  return found == _玩家数据.装备栏.end() ? nullptr : &found->second;
}
属性字典 玩家::fun_获取最终属性() const { return _玩家数据.玩家属性; }
int 玩家::fun_战力计算() const { return 0; }
int 玩家::fun_获取装备战力() const { return 0; }
int 玩家::fun_获取基础战力() const { return 0; }
int 玩家::fun_获取宠物战力() const { return 0; }
int 玩家::fun_获取套装战力() const { return 0; }
void 玩家::fun_加载数据() {}
void 玩家::fun_存储数据() const {}
void 玩家::fun_ui初始化() {}
void 玩家::fun_战力ui更新(bool) {}
void 玩家::fun_玩家等级UI更新() {}
void 玩家::fun_玩家经验值UI更新() {}
void 玩家::fun_装备栏UI初始化() {}
void 玩家::fun_装备栏UI更新(const combat::Data_装备数据&) {}
void 玩家::fun_属性栏ui更新() {}

}  // namespace progression
