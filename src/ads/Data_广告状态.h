#pragma once

#include <atomic>

namespace ads {

// The outcome of the ad under way. The glue writes it from the network's thread and
// 广告 reads it in a frame, so both fields are atomic: 是否成功 is written before 状态.
struct Data_广告状态 {
  std::atomic<bool> 是否成功 = false;
  std::atomic<int> 状态 = 0;  // 1: an outcome waits to be handled; 0: nothing waits
};

}  // namespace ads
