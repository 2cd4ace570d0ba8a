#pragma once

#include "framework/RecordFields.h"
#include "progression/属性类型.h"

namespace combat {

// The set, saved whole under "套装数据". The attribute entries are added by the set
// system on a first run only, so a freshly made record has none.
struct Data_套装数据 {
  progression::属性字典 _基础属性;
  bool 是否购买 = false;

  XIANTU_RECORD_FIELDS(_基础属性, 是否购买);
};

}  // namespace combat
