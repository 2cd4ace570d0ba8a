#pragma once

#include "framework/EnumNames.h"

namespace items {

// What kind of item a catalogue entry is.
XIANTU_ENUM(物品类型, 丹药, 材料);

}  // namespace items
