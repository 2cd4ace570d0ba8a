#pragma once

#include <string>

#include "framework/RecordFields.h"

namespace timed {

// One expedition place: what it asks for and how long a single run lasts.
struct Data_历练数据 {
  int ID = 0;  // 1 to 10
  std::string 名称;
  std::string 图标;
  std::string 描述;
  int 需要战力 = 0;
  int 任务总时间 = 0;    // a single run, in seconds
  int 历练十次价格 = 0;  // spirit stones for a ten-fold run

  XIANTU_RECORD_FIELDS(ID, 名称, 图标, 描述, 需要战力, 任务总时间, 历练十次价格);
};

}  // namespace timed
