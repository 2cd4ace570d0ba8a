#pragma once

#include "framework/RecordFields.h"
#include "progression/功能类型.h"

namespace progression {

// One feature's unlock state, kept in the player's record.
struct Data_功能开启 {
  progression::功能类型 功能类型 = progression::功能类型::洞府;
  int 开启等级 = 0;
  bool 是否解锁 = false;
  bool 是否点击 = false;            // its button has been tapped at least once
  bool 第一次是否显示红点 = false;  // its window has been opened: no "new" red dot any more

  XIANTU_RECORD_FIELDS(功能类型, 开启等级, 是否解锁, 是否点击, 第一次是否显示红点);
};

}  // namespace progression
