#pragma once

#include <map>
#include <optional>

#include "framework/RecordFields.h"
#include "progression/任务类型.h"
#include "timed/奖励类型.h"

namespace timed {

// The one current task. No reward map means no task has been made yet.
struct Data_任务数据 {
  progression::任务类型 任务类型 = progression::任务类型::除妖次数;
  int 目标数 = 0;
  int 当前数 = 0;
  bool 是否完成 = false;
  bool 是否领取奖励 = false;
  std::optional<std::map<奖励类型, int>> 奖励数据;

  XIANTU_RECORD_FIELDS(任务类型, 目标数, 当前数, 是否完成, 是否领取奖励, 奖励数据);
};

}  // namespace timed
