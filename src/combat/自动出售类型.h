#pragma once

#include "framework/EnumNames.h"

namespace combat {

// The qualities the auto-slaying settings can sell at once; same names as 装备品质.
XIANTU_ENUM(自动出售类型, 凡阶, 黄阶, 玄阶, 地阶, 天阶, 神阶);

}  // namespace combat
