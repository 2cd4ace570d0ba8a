#pragma once

#include <cstdint>

#include "framework/RecordFields.h"
#include "progression/属性类型.h"

namespace combat {

// The pet, saved whole under "宠物数据". The attribute entries are added by the pet
// system on a first run only, so a freshly made record has none.
struct Data_宠物数据 {
  progression::属性字典 _基础属性;
  std::int32_t _等级 = 1;           // 1 to 999
  std::int32_t 升级基础灵石 = 100;  // base of the level-up price
  std::int32_t 解锁灵石 = 100;      // the unlock price
  bool 是否解锁 = false;

  XIANTU_RECORD_FIELDS(_基础属性, _等级, 升级基础灵石, 解锁灵石, 是否解锁);
};

}  // namespace combat
