#pragma once

#include <map>

#include "framework/RecordFields.h"
#include "progression/统计类型.h"

namespace progression {

// The statistics, saved whole under "统计数据": one number per kind (times in seconds),
// absent kinds count 0.
struct Data_统计存储数据 {
  std::map<统计类型, double> 数值;

  XIANTU_RECORD_FIELDS(数值);
};

}  // namespace progression
