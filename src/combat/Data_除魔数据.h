#pragma once

#include <cstdint>

#include "framework/RecordFields.h"
#include "progression/属性类型.h"

namespace combat {

// The boss waiting on the ladder, saved whole under "除魔数据".
struct Data_除魔数据 {
  std::int32_t ID = 1;          // ladder step, +1 per victory
  std::int32_t 除魔灵石 = 200;  // spirit stones per challenge
  std::int32_t 获得能量 = 50;   // energy per victory
  bool 是否创建 = false;        // a generated boss waits; cleared by a victory
  progression::属性字典 属性;   // the boss's attributes

  XIANTU_RECORD_FIELDS(ID, 除魔灵石, 获得能量, 是否创建, 属性);
};

}  // namespace combat
