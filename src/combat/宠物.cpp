#include "combat/宠物.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "framework/EnumNames.h"
#include "framework/SaveStore.h"
#include "progression/玩家.h"

namespace combat {

using progression::属性类型;

void 宠物::Awake() {
  SingletonComponent::Awake();
  if (!isInstance()) return;
  fun_加载数据();
}

void 宠物::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus && isInstance()) fun_存储数据();
}

int 宠物::fun_每级属性(属性类型 type) {
  switch (type) {
    case 属性类型::生命值:
      return 60;
    case 属性类型::攻击力:
      return 20;
    case 属性类型::防御力:
      return 10;
    case 属性类型::敏捷力:
      return 5;
  }
  return 0;
}

int 宠物::fun_获取升级价格() const {
  const std::int64_t level = _Data._等级;
  const std::int64_t price = level * _Data.升级基础灵石 * (level / 2 + 1);
  return static_cast<int>(std::clamp<std::int64_t>(price, 0, std::numeric_limits<int>::max()));
}

void 宠物::fun_重新获取数据() {
  for (auto& [type, value] : _Data._基础属性)
    value = fun_每级属性(type) * _Data._等级;
}

void 宠物::fun_交给玩家() const {
  auto& player = progression::玩家::GetInstance();
  player._玩家数据.宠物属性 = _Data._基础属性;
  player.fun_战力ui更新(false);
}

void 宠物::fun_加载数据() {
  // Absent on a first run, or unreadable (quarantined by the store): a first-run pet.
  if (auto stored = framework::SaveStore::tryLoad<Data_宠物数据>(key)) {
    _Data = std::move(*stored);
    return;
  }
  for (const 属性类型 type : framework::enumValues<属性类型>())
    _Data._基础属性[type] = fun_每级属性(type);
}

void 宠物::fun_存储数据() const {
  framework::SaveStore::save(key, _Data);
}

}  // namespace combat
