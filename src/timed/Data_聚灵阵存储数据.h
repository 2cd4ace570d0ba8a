#pragma once

#include <vector>

#include "framework/RecordFields.h"
#include "timed/Data_聚灵阵数据.h"

namespace timed {

// Saved under "聚灵阵数据". The rows' workers never add up to more than 总工人数;
// the difference is the free workers.
struct Data_聚灵阵存储数据 {
  int 总工人数 = 0;
  int 总丰收时间 = 0;    // the normal cycle in seconds
  int 最终丰收时间 = 0;  // the cycle in use: shorter once shortened
  int 当前时间 = 0;      // seconds into the current cycle
  int 单个工人招募灵石数 = 0;
  bool 是否缩短时间 = false;
  std::vector<Data_聚灵阵数据> 聚灵阵;  // one row per material, in 材料大全 order

  XIANTU_RECORD_FIELDS(总工人数, 总丰收时间, 最终丰收时间, 当前时间, 单个工人招募灵石数,
                       是否缩短时间, 聚灵阵);
};

}  // namespace timed
