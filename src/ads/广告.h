#pragma once

#include <functional>
#include <map>
#include <string>

#include "ads/Data_广告数据.h"
#include "ads/广告类型.h"
#include "framework/SingletonComponent.h"

namespace ads {

// Rewarded videos under daily quotas; the outcome reaches the caller on the main thread.
class 广告 : public framework::SingletonComponent<广告> {
 public:
  using Action = std::function<void()>;

  std::map<广告类型, Data_广告数据> _Data;  // the shop reads it
  const std::string _key = "广告数据";

  // Requests a video for a purpose; either action may be empty. Nothing runs at once.
  void fun_观看广告(广告类型 类型, Action 广告播放成功 = {}, Action 广告播放失败 = {});

 protected:
  void Awake() override;
};

}  // namespace ads
