#pragma once

namespace ads {

// The outcome of the ad under way: the glue records it when the network's event arrives
// (between frames, on the main thread) and 广告 handles it in its next update.
struct Data_广告状态 {
  bool 是否成功 = false;
  int 状态 = 0;  // 1: an outcome waits to be handled; 0: nothing waits
};

}  // namespace ads
