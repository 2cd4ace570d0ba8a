#pragma once

#include <cstdint>

#include "framework/RecordFields.h"
#include "progression/广告类型.h"

namespace ads {

using progression::广告类型;

// The daily quota of one purpose.
struct Data_广告数据 {
  int 总次数 = 0;    // successful views, all time, capped at 500
  int 今日次数 = 0;  // successful views since the last reset; refused at 10
  int 限制次数 = 0;  // stored only
  ads::广告类型 类型 = ads::广告类型::灵石;
  int 当前时间 = 0;             // seconds left of the reset countdown; 0: none running
  int 冷却总时间 = 0;           // stored only
  std::int64_t 存储时间戳 = 0;  // local clock at the last save, 100 ns ticks since year 1

  XIANTU_RECORD_FIELDS(总次数, 今日次数, 限制次数, 类型, 当前时间, 冷却总时间, 存储时间戳);
};

}  // namespace ads
