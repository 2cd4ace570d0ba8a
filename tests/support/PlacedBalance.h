#pragma once

#include "progression/货币.h"
#include "support/PlacedRecord.h"

namespace testing_support {

// Places a starting balance of one currency, as a load of a save holding it would: the top
// bar follows, the record is not marked changed.
inline void placeBalance(progression::货币& currency, progression::货币类型 type, double amount) {
  editRecord(currency, [&](progression::Date_货币数据& record) {
    (type == progression::货币类型::能量 ? record.能量数量 : record.灵石数量) = amount;
  });
}

}  // namespace testing_support
