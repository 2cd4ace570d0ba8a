#pragma once

#include <vector>

#include "framework/RecordFields.h"
#include "timed/Data_挂机数据.h"

namespace timed {

// Saved under "挂机数据": the shared cycle and the producers in currency order.
struct Data_挂机存储数据 {
  int 总时间 = 30;   // cycle length in seconds
  int 当前时间 = 0;  // seconds into the current cycle, 0 to 总时间 - 1
  std::vector<Data_挂机数据> 挂机数据;

  XIANTU_RECORD_FIELDS(总时间, 当前时间, 挂机数据);
};

}  // namespace timed
