#pragma once

#include <functional>

#include "progression/广告类型.h"

namespace progression {

// Rewarded videos as the features see them: watch one for a purpose, and how often one
// was watched. The ad system implements it; the scene's one is found by type, so a
// feature needs no include of another.
class 视频广告 {
 public:
  using Action = std::function<void()>;

  // The scene's ad system, or none in a scene without one.
  static 视频广告* fun_当前();

  // Requests a video for a purpose; either action may be empty. Nothing runs at once.
  virtual void fun_观看广告(广告类型 类型, Action 广告播放成功 = {}, Action 广告播放失败 = {}) = 0;
  // Successful views of that purpose, all time.
  virtual int fun_总次数(广告类型 类型) const = 0;

 protected:
  ~视频广告() = default;
};

}  // namespace progression
