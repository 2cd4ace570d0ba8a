#pragma once

#include <vector>

#include "ads/Data_Vip数据.h"
#include "framework/RecordFields.h"

namespace ads {

// The saved VIP state.
struct Data_Vip存储数据 {
  std::vector<Data_Vip数据> 领取数据;  // the bundle
  bool 是否开通 = false;
  bool 是否可领取 = false;  // a bundle waits to be claimed
  int 领取总时间 = 7200;    // seconds of play per bundle
  int 当前时间 = 0;         // seconds counted towards the next bundle

  XIANTU_RECORD_FIELDS(领取数据, 是否开通, 是否可领取, 领取总时间, 当前时间);
};

}  // namespace ads
