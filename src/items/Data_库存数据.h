#pragma once

#include "framework/ObservableValue.h"
#include "framework/RecordFields.h"
#include "items/Data_物品数据.h"

namespace items {

// How many of one item the player holds (or one display stack of it).
struct Data_库存数据 {
  Data_物品数据 物品数据;
  framework::ObservableValue<int> 数量;  // a new record starts at 0

  XIANTU_RECORD_FIELDS(物品数据, 数量);
};

}  // namespace items
