#include "combat/除妖.h"

namespace combat {

// Placeholder until the slaying loop lands.
void 除妖::Awake() { SingletonComponent::Awake(); }
void 除妖::Start() {}
void 除妖::OnApplicationFocus(bool) {}

void 除妖::fun_除妖() {}
void 除妖::fun_自动除妖() {}
void 除妖::fun_炼器() {}
std::map<std::string, std::optional<Data_装备数据>> 除妖::fun_获取除妖奖励() { return {}; }
bool 除妖::fun_自动出售穿戴(const Data_装备数据&, const Data_装备数据*) { return false; }
void 除妖::fun_出售(const Data_装备数据*) {}
std::optional<Data_装备数据> 除妖::fun_装备(const Data_装备数据&) { return std::nullopt; }
void 除妖::fun_刷新妖兽图片() {}
void 除妖::fun_刷新妖兽境界() {}
void 除妖::fun_领取任务奖励日志(const std::string&) {}
void 除妖::fun_加载数据() {}
void 除妖::fun_存储数据() const {}

}  // namespace combat
