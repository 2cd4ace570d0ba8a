#pragma once

#include "framework/EnumNames.h"

namespace timed {

// What a finished task pays.
XIANTU_ENUM(奖励类型, 丹药, 材料, 能量, 灵石);

}  // namespace timed
