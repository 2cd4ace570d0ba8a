#pragma once

#include "framework/RecordFields.h"
#include "timed/Data_历练数据.h"

namespace timed {

// The run of one place: idle (任务总时间 0), running, or finished with its reward waiting.
struct Data_历练存储数据 {
  Data_历练数据 历练;
  int 任务总时间 = 0;  // length of the current run; 0 when idle
  int 当前时间 = 0;    // seconds run so far; 0 when idle, finished or just started
  bool 是否完成 = false;
  bool 是否多次 = false;  // the current or last run is ten-fold
  int 获得经验 = 0;
  int 获得能量 = 0;
  int 获得灵石 = 0;

  XIANTU_RECORD_FIELDS(历练, 任务总时间, 当前时间, 是否完成, 是否多次, 获得经验, 获得能量,
                       获得灵石);
};

}  // namespace timed
