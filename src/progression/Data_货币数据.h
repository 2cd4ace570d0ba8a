#pragma once

#include <string>

#include "framework/ObservableValue.h"
#include "framework/RecordFields.h"

namespace progression {

// The two balances, saved whole under "货币数据". Balances never go below 0; a new game
// starts with 10 energy and 100 stones (货币::firstRunRecord).
struct Date_货币数据 {
  framework::ObservableValue<double> 能量数量;
  framework::ObservableValue<double> 灵石数量;
  std::string Key = "货币数据";

  XIANTU_RECORD_FIELDS(能量数量, 灵石数量, Key);
  XIANTU_OPTIONAL_FIELDS(Key);  // a constant, stored only
};

}  // namespace progression
