#pragma once

#include "framework/EnumNames.h"

namespace progression {

// What a task asks for; the name is what the task button shows.
XIANTU_ENUM(任务类型, 除妖次数, 除妖穿戴装备, 除妖出售装备, 商城购买次数, 储物袋出售次数, 炼丹次数,
            消耗灵石, 获得能量);

}  // namespace progression
