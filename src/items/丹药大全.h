#pragma once

#include "framework/EnumNames.h"

namespace items {

// The eleven pills, one per realm in the order of the level table: pill i is
// swallowed to break through levels 9i+1 to 9i+9. A value's name is the item's name.
XIANTU_ENUM(丹药大全, 练气丹, 筑基丹, 破金丹, 元婴丹, 出窍丹, 分神丹, 合体丹, 大乘丹, 渡劫丹,
            飞升丹, 仙人丹);

}  // namespace items
