#pragma once

#include "framework/RecordFields.h"
#include "timed/Data_任务数据.h"

namespace timed {

// Saved under "任务数据": the claims so far (they choose the next task) and the current task.
struct Data_任务存储数据 {
  int 完成总次数 = 0;
  Data_任务数据 任务数据;

  XIANTU_RECORD_FIELDS(完成总次数, 任务数据);
};

}  // namespace timed
