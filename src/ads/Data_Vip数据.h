#pragma once

#include "ads/领取类型.h"
#include "framework/RecordFields.h"

namespace ads {

// One entry of the VIP bundle.
struct Data_Vip数据 {
  领取类型 _领取类型 = 领取类型::能量;
  int _领取数量 = 0;

  XIANTU_RECORD_FIELDS(_领取类型, _领取数量);
};

}  // namespace ads
