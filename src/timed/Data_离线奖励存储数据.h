#pragma once

#include <string>

#include "framework/RecordFields.h"

namespace timed {

// Saved under "离线奖励数据": the play time as 本地时间 text.
struct Data_离线奖励存储数据 {
  std::string 离线时间;

  XIANTU_RECORD_FIELDS(离线时间);
};

}  // namespace timed
