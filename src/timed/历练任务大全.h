#pragma once

#include "framework/EnumNames.h"

namespace timed {

// The ten expedition places, easiest first; a place's ID is its value + 1.
XIANTU_ENUM(历练任务大全, 龙之山峰, 魔法之森, 暗影洞穴, 火焰之地, 冰雪之域, 迷失之都, 天空之塔,
            古老遗迹, 幻想之谷, 黑暗禁地);

}  // namespace timed
