#pragma once

#include "framework/EnumNames.h"

namespace progression {

// What a rewarded video is watched for.
XIANTU_ENUM(广告类型, 灵石, vip, 套装, 历练领取);

}  // namespace progression
