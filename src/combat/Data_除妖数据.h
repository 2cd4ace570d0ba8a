#pragma once

#include <cstdint>
#include <map>

#include "combat/自动出售类型.h"
#include "framework/RecordFields.h"

namespace combat {

// The slaying settings, saved whole under "除妖数据".
struct Data_除妖数据 {
  std::int32_t 除妖时间 = 1;  // seconds one fight's bar takes; also the bar's maximum
  std::int32_t 除妖经验值增加 = 10;
  std::int32_t 单次除妖消耗能量 = 5;  // stored only: forging always costs 5
  bool 是否在除妖 = false;            // when set, no new fight starts
  bool 是否自动除妖 = false;          // when set, closing the drop window restarts the cycle
  bool 战力高于当前装备不出售 = false;
  std::map<自动出售类型, bool> 自动出售类型列表;

  XIANTU_RECORD_FIELDS(除妖时间, 除妖经验值增加, 单次除妖消耗能量, 是否在除妖, 是否自动除妖,
                       战力高于当前装备不出售, 自动出售类型列表);
};

}  // namespace combat
