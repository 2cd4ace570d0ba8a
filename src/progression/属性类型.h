#pragma once

#include <cstdint>
#include <map>

#include "framework/EnumNames.h"

namespace progression {

// The four attributes of the player and of every piece of equipment. Attribute
// dictionaries are filled and shown in this order.
XIANTU_ENUM(属性类型, 生命值, 攻击力, 防御力, 敏捷力);

// An attribute set; the map's order is the enumeration's, so iterating it is the display order.
using 属性字典 = std::map<属性类型, std::int32_t>;

}  // namespace progression
