#pragma once

#include "framework/RecordFields.h"
#include "progression/货币类型.h"

namespace timed {

// One idle producer: the currency it yields and how much per cycle.
struct Data_挂机数据 {
  int ID = 0;  // equal to the currency's value
  progression::货币类型 货币类型 = progression::货币类型::能量;
  int 等级 = 1;           // 1 to 99
  int 产出数量 = 1;       // 等级 × (ID + 1) after an upgrade
  int 基础升级价格 = 10;  // ID × 10 + 10

  XIANTU_RECORD_FIELDS(ID, 货币类型, 等级, 产出数量, 基础升级价格);
};

}  // namespace timed
