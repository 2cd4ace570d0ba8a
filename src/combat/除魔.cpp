#include "combat/除魔.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "combat/窗口_除魔.h"
#include "combat/装备.h"
#include "framework/SavedSystemStorage.h"
#include "framework/StoredRange.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scheduler.h"
#include "progression/玩家.h"
#include "progression/统计.h"
#include "progression/货币.h"
#include "ui/UIManager.h"

namespace combat {

namespace {

using progression::属性字典;
using progression::属性类型;

constexpr int k落后伤害 = 5;  // what a strike deals on top of the attack when behind in power

int 属性值(const 属性字典& 属性, 属性类型 type) {
  const auto found = 属性.find(type);
  return found == 属性.end() ? 0 : found->second;
}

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
  fun_抽取敌人();
  markChanged();
}

void 除魔::fun_抽取敌人() {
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
  return 装备::fun_计算战力(属性, progression::玩家::GetInstance().战力除数());
}

void 除魔::restoreRecord(Data_除魔数据 record, bool stored) {
  _Data = std::move(record);
  if (stored) return;
  // A first run (or an unreadable record) meets a first boss.
  _Data.ID = 1;
  fun_抽取敌人();
}

void 除魔::repairRecord(Data_除魔数据& stored) const {
  framework::keepStoredInRange(stored.ID, 1, k最高层, kSaveKey, "ID");
  // The price and the reward are the same at every step.
  framework::keepStoredInRange(stored.除魔灵石, k除魔灵石, k除魔灵石, kSaveKey, "除魔灵石");
  framework::keepStoredInRange(stored.获得能量, k获得能量, k获得能量, kSaveKey, "获得能量");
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

bool 除魔::fun_支付挑战() {
  return progression::货币::GetInstance().fun_增减货币(progression::货币类型::灵石,
                                                       -_Data.除魔灵石);
}

int 除魔::fun_攻击结果(const 属性字典& 攻击者, const 属性字典& 防御者) {
  // Damage is 32-bit in the record; the sum is made wide and kept in range so that an
  // absurd boss or player cannot overflow.
  return framework::saturateToInt(static_cast<std::int64_t>(属性值(攻击者, 属性类型::攻击力)) -
                                  属性值(防御者, 属性类型::防御力));
}

int 除魔::fun_伤害(int 攻击方战力, int 防守方战力, const 属性字典& 攻击者, const 属性字典& 防御者) {
  const std::int64_t lead = static_cast<std::int64_t>(攻击方战力) - 防守方战力;
  const std::int64_t base = lead < 0 ? k落后伤害 : lead / 2;
  return framework::saturateToInt(base + fun_攻击结果(攻击者, 防御者));
}

bool 除魔::fun_玩家先手(const 属性字典& 玩家属性, const 属性字典& 敌人属性) {
  return 属性值(玩家属性, 属性类型::敏捷力) >= 属性值(敌人属性, 属性类型::敏捷力);
}

除魔::战况 除魔::fun_结算(对决& duel, bool 是否玩家, int damage) {
  // Hit points are 32-bit in the record; the difference is made wide and kept in range so
  // that an absurd boss or player cannot overflow.
  int& struck = 是否玩家 ? duel.敌人血量 : duel.玩家血量;
  struck = framework::saturateToInt(static_cast<std::int64_t>(struck) - damage);
  if (duel.敌人血量 <= 0) return 战况::胜利;
  if (duel.玩家血量 <= 0) return 战况::失败;
  ++duel.回合数;
  if (damage > 0) duel.本轮有伤害 = true;
  if (duel.回合数 % 2 == 0) {
    if (!duel.本轮有伤害) return 战况::失败;
    duel.本轮有伤害 = false;
  }
  return 战况::继续;
}

bool 除魔::fun_预计胜利(int 玩家战力, const 属性字典& 玩家属性, int 敌人战力,
                        const 属性字典& 敌人属性) {
  对决 duel{属性值(玩家属性, 属性类型::生命值), 属性值(敌人属性, 属性类型::生命值)};
  const int 玩家伤害 = fun_伤害(玩家战力, 敌人战力, 玩家属性, 敌人属性);
  const int 敌人伤害 = fun_伤害(敌人战力, 玩家战力, 敌人属性, 玩家属性);
  bool 是否玩家 = fun_玩家先手(玩家属性, 敌人属性);
  for (int turn = 0; turn < k最长回合; ++turn) {
    switch (fun_结算(duel, 是否玩家, 是否玩家 ? 玩家伤害 : 敌人伤害)) {
      case 战况::胜利:
        return true;
      case 战况::失败:
        return false;
      case 战况::继续:
        break;
    }
    是否玩家 = !是否玩家;
  }
  return false;
}

bool 除魔::fun_预计胜利() {
  fun_备好敌人();
  const auto& player = progression::玩家::GetInstance();
  return fun_预计胜利(player.fun_战力计算(), player.fun_获取最终属性(),
                      fun_获取基础战力(_Data.属性), _Data.属性);
}

void 除魔::fun_备好敌人() {
  if (_Data.是否创建) return;
  fun_创建敌人();
}

int 除魔::fun_胜利() {
  progression::统计::GetInstance().fun_记录(progression::统计类型::除魔胜利);
  _Data.ID += 1;
  _Data.是否创建 = false;
  const int energy = _Data.获得能量;
  progression::货币::GetInstance().fun_增减货币(progression::货币类型::能量, energy);
  // The energy is saved at once by the currency; the ladder's step goes with it.
  markChanged();
  return energy;
}

void 除魔::fun_失败() {
  progression::统计::GetInstance().fun_记录(progression::统计类型::除魔失败);
}

}  // namespace combat

// The record's save and load, compiled once for this system.
template class framework::SavedSystem<combat::除魔, combat::除魔::SavedRecord,
                                      combat::除魔::kRecordKey>;
