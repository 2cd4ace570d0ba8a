#pragma once

#include <string>

#include "framework/RecordFields.h"
#include "items/物品类型.h"

namespace items {

// One catalogue entry. Stock records carry a copy of it, saved with them.
struct Data_物品数据 {
  std::string 名称;  // the enumeration value's name; how stock and callers find the item
  物品类型 类型 = 物品类型::丹药;
  std::string 图标;  // shown from "Res/物品/" + 图标; equal to 名称
  std::string 描述;
  int 出售价格 = 0;  // spirit stones paid per unit sold
  int 购买价格 = 0;  // spirit stones charged per unit bought

  bool operator==(const Data_物品数据&) const = default;

  XIANTU_RECORD_FIELDS(名称, 类型, 图标, 描述, 出售价格, 购买价格);
};

}  // namespace items
