#pragma once

#include "framework/EnumNames.h"

namespace progression {

// The two currencies: energy (forging, earned by fights) and spirit stones (trade).
XIANTU_ENUM(货币类型, 能量, 灵石);

}  // namespace progression
