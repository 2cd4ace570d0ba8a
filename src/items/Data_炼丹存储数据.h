#pragma once

#include <map>
#include <optional>
#include <vector>

#include "framework/RecordFields.h"
#include "items/Data_炼丹数据.h"
#include "items/丹药大全.h"

namespace items {

// Saved under "炼丹数据": the running batch, the selected recipe and the pill box.
struct Data_炼丹存储数据 {
  int 当前时间 = 0;                       // seconds into the current batch
  bool 是否在炼丹 = false;                // a batch runs or waits for its materials
  bool 是否扣费 = false;                  // the current batch's materials have been taken
  bool 是否材料不足 = false;              // the last attempt to take them failed
  bool 是否一直炼制 = false;              // start the next batch after each one
  std::vector<Data_炼丹数据> 炼丹数据;    // rebuilt at every start
  std::optional<Data_炼丹数据> 当前炼丹;  // none until the player picks a recipe
  std::map<丹药大全, int> dict_丹药箱;    // finished pills not yet collected

  XIANTU_RECORD_FIELDS(当前时间, 是否在炼丹, 是否扣费, 是否材料不足, 是否一直炼制, 炼丹数据,
                       当前炼丹, dict_丹药箱);
};

}  // namespace items
