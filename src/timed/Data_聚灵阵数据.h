#pragma once

#include "framework/RecordFields.h"
#include "progression/材料大全.h"

namespace timed {

// One material row of the spirit-gathering array.
struct Data_聚灵阵数据 {
  progression::材料大全 产出名称 = progression::材料大全::灵草;
  int 产出数量 = 0;    // per worker per harvest: 灵草 6, 灵芝 4, 灵果 2
  int 当前工人数 = 0;  // workers assigned to this material

  XIANTU_RECORD_FIELDS(产出名称, 产出数量, 当前工人数);
};

}  // namespace timed
