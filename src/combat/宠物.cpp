#include "combat/宠物.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "framework/EnumNames.h"
#include "framework/SavedSystemStorage.h"
#include "progression/玩家.h"
#include "progression/货币.h"

namespace combat {

using progression::属性类型;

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

framework::Price 宠物::fun_获取升级价格() const {
  const std::int64_t level = _Data._等级;
  return framework::priceProduct({level, _Data.升级基础灵石, level / 2 + 1});
}

宠物::升级结果 宠物::fun_升级解锁() {
  if (_Data.是否解锁 && _Data._等级 >= k最高等级) return 升级结果::最高等级;
  const framework::Price price = _Data.是否解锁 ? fun_获取升级价格() : _Data.解锁灵石;
  if (!progression::货币::GetInstance().fun_增减货币(progression::货币类型::灵石,
                                                     -static_cast<double>(price)))
    return 升级结果::灵石不足;
  if (_Data.是否解锁) {
    _Data._等级 += 1;
    fun_重新获取数据();
  } else {
    _Data.是否解锁 = true;
  }
  fun_交给玩家();
  // The stones are saved at once by the currency; what they bought is saved with them.
  markChanged();
  return 升级结果::完成;
}

void 宠物::fun_重新获取数据() {
  for (auto& [type, value] : _Data._基础属性)
    value = fun_每级属性(type) * _Data._等级;
  markChanged();
}

void 宠物::fun_交给玩家() const {
  progression::玩家::GetInstance().fun_设置宠物属性(_Data._基础属性);
}

Data_宠物数据 宠物::firstRunRecord() const {
  Data_宠物数据 record;
  for (const 属性类型 type : framework::enumValues<属性类型>())
    record._基础属性[type] = fun_每级属性(type);
  return record;
}

}  // namespace combat

// The record's save and load, compiled once for this system.
template class framework::SavedSystem<combat::宠物, combat::宠物::SavedRecord,
                                      combat::宠物::kRecordKey>;
