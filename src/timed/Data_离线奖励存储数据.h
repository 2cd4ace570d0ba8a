#pragma once

#include <string>

#include "framework/RecordFields.h"

namespace timed {

// Saved under "离线奖励数据": the play time as 本地时间 text, and the latest time any launch
// or play has measured up to (empty in records from before it was kept). No absence is
// counted from before that mark, so a clock moved back and forth pays nothing twice.
struct Data_离线奖励存储数据 {
  std::string 离线时间;
  std::string 已付至;

  XIANTU_RECORD_FIELDS(离线时间, 已付至);
  XIANTU_OPTIONAL_FIELDS(已付至);
};

}  // namespace timed
