#pragma once

#include "items/Data_物品数据.h"
#include "progression/货币类型.h"

namespace items {

// One slot of the lottery wheel.
struct Data_抽奖数据 {
  const Data_物品数据* 物品数据 = nullptr;  // a record of the cave's catalogue, shared
  progression::货币类型 货币类型 = progression::货币类型::能量;  // not used by the lottery
  int 奖励数量 = 0;
  bool 是否选中 = false;  // the highlight: the current step during a draw, the prize after it
};

}  // namespace items
