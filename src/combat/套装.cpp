#include "combat/套装.h"

#include <utility>

#include "framework/SavedSystemStorage.h"
#include "progression/玩家.h"

namespace combat {

namespace {

using progression::属性类型;

const progression::属性字典 k套装属性{{属性类型::生命值, 2000},
                                      {属性类型::攻击力, 500},
                                      {属性类型::防御力, 250},
                                      {属性类型::敏捷力, 50}};

}  // namespace

void 套装::fun_购买完成() {
  _Data.是否购买 = true;
  progression::玩家::GetInstance().fun_设置套装属性(_Data._基础属性);
  // A watched video is not asked for twice: the purchase is kept at once.
  markChanged();
}

Data_套装数据 套装::firstRunRecord() const {
  Data_套装数据 record;
  record._基础属性 = k套装属性;
  return record;
}

}  // namespace combat

// The record's save and load, compiled once for this system.
template class framework::SavedSystem<combat::套装, combat::套装::SavedRecord,
                                      combat::套装::kRecordKey>;
