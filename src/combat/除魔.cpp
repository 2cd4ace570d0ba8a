#include "combat/除魔.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "combat/窗口_除魔.h"
#include "combat/装备.h"
#include "framework/StoredRange.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scheduler.h"
#include "progression/玩家.h"
#include "ui/UIManager.h"

namespace combat {

namespace {

using progression::属性类型;

// How one attribute grows along the ladder: base + ID × step × factor, the base and the
// step drawn per boss (maximum excluded).
struct 成长规则 {
  属性类型 属性;
  int 基础最小;
  int 基础最大;
  int 成长最小;
  int 成长最大;
  int 系数;
};

constexpr 成长规则 k成长规则[] = {
    {属性类型::生命值, 900, 1000, 150, 200, 2},
    {属性类型::攻击力, 300, 400, 150, 200, 2},
    {属性类型::防御力, 100, 200, 150, 200, 1},
    {属性类型::敏捷力, 200, 300, 150, 200, 1},
};

constexpr int fun_最高层() {
  int highest = std::numeric_limits<int>::max();
  for (const 成长规则& rule : k成长规则) {
    const int largest =
        (std::numeric_limits<int>::max() - (rule.基础最大 - 1)) / ((rule.成长最大 - 1) * rule.系数);
    highest = std::min(highest, largest);
  }
  return highest;
}

}  // namespace

const int 除魔::k最高层 = fun_最高层();

void 除魔::fun_创建敌人() {
  auto& random = engine::Runtime::current().random();
  progression::属性字典 属性;
  for (const 成长规则& rule : k成长规则) {
    const int base = random.Range(rule.基础最小, rule.基础最大);  // drawn before its step
    const int step = random.Range(rule.成长最小, rule.成长最大);
    属性[rule.属性] = framework::saturateToInt(base + std::int64_t{_Data.ID} * step * rule.系数);
  }
  _Data.属性 = std::move(属性);
  _Data.是否创建 = true;
  _Data.除魔灵石 = k除魔灵石;
  _Data.获得能量 = k获得能量;
}

int 除魔::fun_获取基础战力(const progression::属性字典& 属性) const {
  return 装备::fun_计算战力(属性, progression::玩家::GetInstance().战力除数);
}

void 除魔::fun_读取数据() {
  loadRecord();
}

void 除魔::restoreRecord(Data_除魔数据 record, bool stored) {
  _Data = std::move(record);
  if (stored) return;
  // A first run (or an unreadable record) meets a first boss.
  _Data.ID = 1;
  fun_创建敌人();
}

void 除魔::repairRecord(Data_除魔数据& stored) const {
  framework::keepStoredInRange(stored.ID, 1, k最高层, kSaveKey, "ID");
  // The price and the reward are the same at every step.
  framework::keepStoredInRange(stored.除魔灵石, k除魔灵石, k除魔灵石, kSaveKey, "除魔灵石");
  framework::keepStoredInRange(stored.获得能量, k获得能量, k获得能量, kSaveKey, "获得能量");
}

void 除魔::fun_保存数据() const {
  markChanged();
}

void 除魔::fun_开始刷新() {
  if (_刷新计时.active()) return;
  _刷新计时 = engine::Runtime::current().scheduler().interval(
      k刷新间隔,
      [](std::int64_t) {
        auto* window = gameui::UIManager::Instance().GetWindow<窗口_除魔>();
        if (window && window->isShowing()) window->fun_刷新UI();
      },
      lifetime());
}

void 除魔::fun_停止刷新() {
  _刷新计时.dispose();
}

}  // namespace combat
