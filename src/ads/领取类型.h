#pragma once

#include "framework/EnumNames.h"

namespace ads {

// What one entry of the VIP bundle pays.
XIANTU_ENUM(领取类型, 能量, 灵石, 丹药, 材料);

}  // namespace ads
