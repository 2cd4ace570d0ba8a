#pragma once

#include "framework/EnumNames.h"

namespace progression {

// What the statistics window counts; the names are its row labels.
XIANTU_ENUM(统计类型, 除妖胜利, 炼器, 出售装备, 穿戴装备, 获得灵石, 花费灵石, 获得能量, 花费能量,
            尝试突破, 突破成功, 最高等级, 炼制丹药, 抽奖, 除魔胜利, 除魔失败, 完成历练, 游戏时间,
            离线时间);

}  // namespace progression
