#pragma once

#include "framework/EnumNames.h"

namespace progression {

// The nine features gated behind player levels.
XIANTU_ENUM(功能类型, 洞府, 副本, 精怪, 灵药园, 商城, 挂机, 抽奖, 炼丹, 自动除妖);

}  // namespace progression
