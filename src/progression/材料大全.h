#pragma once

#include "framework/EnumNames.h"

namespace progression {

// The three alchemy materials. A value's name is the item's name.
XIANTU_ENUM(材料大全, 灵草, 灵芝, 灵果);

}  // namespace progression
