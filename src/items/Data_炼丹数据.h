#pragma once

#include <map>

#include "framework/RecordFields.h"
#include "items/丹药大全.h"
#include "progression/材料大全.h"

namespace items {

using progression::材料大全;

// Every recipe lists its materials as 灵果, 灵草, 灵芝; the window shows them in that order.
struct 配方材料顺序 {
  static constexpr int rank(材料大全 material) {
    switch (material) {
      case 材料大全::灵果:
        return 0;
      case 材料大全::灵草:
        return 1;
      case 材料大全::灵芝:
        return 2;
    }
    return 3;
  }
  constexpr bool operator()(材料大全 a, 材料大全 b) const { return rank(a) < rank(b); }
};

using 配方材料表 = std::map<材料大全, int, 配方材料顺序>;

// One recipe: the pill, the seconds a batch takes, its output and the materials it consumes.
struct Data_炼丹数据 {
  丹药大全 丹药 = 丹药大全::练气丹;
  int 耗时 = 0;
  int 产出数量 = 0;
  配方材料表 dict_材料;

  XIANTU_RECORD_FIELDS(丹药, 耗时, 产出数量, dict_材料);
};

}  // namespace items
