#pragma once

#include "framework/EnumNames.h"

namespace progression {

// The ten kinds of equipment; each is also one of the player's equipment slots,
// and its name is the folder of its pictures under Res/Weapon/.
XIANTU_ENUM(装备类型, 武器, 法杖, 头盔, 衣服, 鞋子, 手环, 戒指, 项链, 护符, 护盾);

}  // namespace progression
