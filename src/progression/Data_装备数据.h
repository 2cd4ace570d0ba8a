#pragma once

#include <cstdint>
#include <string>

#include "framework/RecordFields.h"
#include "progression/属性类型.h"
#include "progression/装备品质.h"
#include "progression/装备类型.h"

namespace progression {

// One piece of equipment. Saved inside the player's record once worn, so the
// field list below is also its stored form.
struct Data_装备数据 {
  std::string 名称;  // the forge leaves it empty; no screen shows it
  std::string 图标;  // "Res/Weapon/<type>/<picture>"
  装备类型 类型 = 装备类型::武器;
  装备品质 品质 = 装备品质::凡阶;
  std::string 品质颜色;  // "#rrggbb"
  std::int32_t 等级 = 0;
  std::int32_t 购买价格 = 0;  // the sum of the four attribute values
  std::int32_t 出售价格 = 0;  // spirit stones, at least 1
  progression::属性字典 属性;

  bool operator==(const Data_装备数据&) const = default;

  XIANTU_RECORD_FIELDS(名称, 图标, 类型, 品质, 品质颜色, 等级, 购买价格, 出售价格, 属性);
};

}  // namespace progression
