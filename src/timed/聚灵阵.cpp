#include "timed/聚灵阵.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/EnumNames.h"
#include "framework/RecordBounds.h"
#include "framework/SavedSystemStorage.h"
#include "framework/StoredRange.h"
#include "progression/游戏事件.h"
#include "progression/物品仓库.h"
#include "progression/玩家.h"
#include "progression/货币.h"
#include "ui/日志.h"

namespace timed {

void 聚灵阵::onAwake() {
  // Workers come from the shop's video, from the first frame on.
  progression::游戏事件::GetInstance().获得工人.subscribe(lifetime(),
                                                          [this](int num) { fun_获得工人(num); });
}

Data_聚灵阵存储数据 聚灵阵::firstRunRecord() const {
  Data_聚灵阵存储数据 record;
  record.总丰收时间 = k总丰收时间;
  record.最终丰收时间 = k总丰收时间;
  return record;
}

static_assert(framework::priceProduct({聚灵阵::k单个工人招募灵石数, 聚灵阵::k最多工人数 + 1,
                                       聚灵阵::k最多工人数 / 2 + 1}) >
                      framework::kLargestStoredAmount &&
                  framework::priceProduct({聚灵阵::k单个工人招募灵石数, 聚灵阵::k最多工人数,
                                           (聚灵阵::k最多工人数 - 1) / 2 + 1}) <=
                      framework::kLargestStoredAmount,
              "k最多工人数 is the last worker a balance can pay for");

void 聚灵阵::repairRecord(Data_聚灵阵存储数据& stored) const {
  framework::keepStoredInRange(stored.总工人数, 0, k最多工人数, kSaveKey, "总工人数");
  framework::keepStoredInRange(stored.当前时间, 0, k总丰收时间, kSaveKey, "当前时间");
}

void 聚灵阵::restoreRecord(Data_聚灵阵存储数据 record, bool /*stored*/) {
  _Data = std::move(record);
  fun_数据初始化();
}

void 聚灵阵::fun_数据初始化() {
  // A shortened cycle, the workers and their rows survive; the constants do not.
  _Data.单个工人招募灵石数 = k单个工人招募灵石数;
  _Data.总丰收时间 = k总丰收时间;
  if (_Data.最终丰收时间 <= 0) _Data.最终丰收时间 = k总丰收时间;  // a record saved without it

  std::vector<Data_聚灵阵数据> rows;
  for (const progression::材料大全 material : framework::enumValues<progression::材料大全>()) {
    Data_聚灵阵数据 row;
    for (const Data_聚灵阵数据& saved : _Data.聚灵阵) {
      if (saved.产出名称 == material) {
        row = saved;
        break;
      }
    }
    row.产出名称 = material;
    row.产出数量 = 6 - 2 * static_cast<int>(material);
    if (row.当前工人数 < 0) row.当前工人数 = 0;
    rows.push_back(row);
  }
  _Data.聚灵阵 = std::move(rows);

  // A damaged record could assign more workers than are owned: free them from the last row.
  int excess = -fun_获取剩余工人数();
  for (auto row = _Data.聚灵阵.rbegin(); excess > 0 && row != _Data.聚灵阵.rend(); ++row) {
    const int freed = std::min(excess, row->当前工人数);
    row->当前工人数 -= freed;
    excess -= freed;
  }
}

int 聚灵阵::fun_获取剩余工人数() const {
  int assigned = 0;
  for (const Data_聚灵阵数据& row : _Data.聚灵阵)
    assigned += row.当前工人数;
  return _Data.总工人数 - assigned;
}

framework::Price 聚灵阵::fun_招募工人需要的灵石() const {
  const std::int64_t n = _Data.总工人数;
  return framework::priceProduct({_Data.单个工人招募灵石数, n + 1, n / 2 + 1});
}

bool 聚灵阵::fun_招募工人() {
  const framework::Price price = fun_招募工人需要的灵石();
  if (!progression::货币::GetInstance().fun_增减货币(progression::货币类型::灵石,
                                                     -static_cast<double>(price))) {
    progression::货币::fun_灵石不足提示();
    return false;
  }
  _Data.总工人数 += 1;
  markChanged();
  return true;
}

void 聚灵阵::fun_获得工人(int num) {
  assert(num >= 0 && "workers are given, never taken away");
  _Data.总工人数 += num;
  markChanged();
}

bool 聚灵阵::fun_增加工人(int row) {
  assert(row >= 0 && static_cast<std::size_t>(row) < _Data.聚灵阵.size() && "no such row");
  if (fun_获取剩余工人数() <= 0) return false;
  _Data.聚灵阵[static_cast<std::size_t>(row)].当前工人数 += 1;
  markChanged();
  return true;
}

bool 聚灵阵::fun_减少工人(int row) {
  assert(row >= 0 && static_cast<std::size_t>(row) < _Data.聚灵阵.size() && "no such row");
  Data_聚灵阵数据& entry = _Data.聚灵阵[static_cast<std::size_t>(row)];
  if (entry.当前工人数 <= 0) return false;
  entry.当前工人数 -= 1;
  markChanged();
  return true;
}

bool 聚灵阵::fun_缩短时间() {
  if (_Data.是否缩短时间) return false;
  _Data.是否缩短时间 = true;
  _Data.最终丰收时间 = _Data.总丰收时间 - k缩短秒数;
  markChanged();
  return true;
}

void 聚灵阵::fun_聚灵阵丰收() {
  // Ends a running timer first, so a second call cannot make the cycle count double.
  _丰收计时.dispose();
  _丰收计时 = runtime().scheduler().interval(
      1.0, [this](std::int64_t) { fun_丰收计时(); }, lifetime());
}

void 聚灵阵::fun_丰收计时() {
  if (!fun_是否解锁()) return;
  _Data.当前时间 += 1;
  if (_Data.当前时间 >= _Data.最终丰收时间) {
    _Data.当前时间 = 0;
    fun_丰收();
  }
  markChanged();
}

void 聚灵阵::fun_丰收() {
  progression::物品仓库* cave = progression::物品仓库::fun_当前();
  assert(cave && "the spirit array harvests only in a scene with the cave abode");
  for (const Data_聚灵阵数据& row : _Data.聚灵阵) {
    // Workers have no cap: past what a count holds, the cave refuses the harvest whole.
    const int amount = framework::saturateToInt(std::int64_t{row.产出数量} * row.当前工人数);
    if (amount <= 0) continue;
    gameui::日志::GetInstance().fun_添加日志(
        fmt::format("{0}丰收了→{1}", framework::enumName(row.产出名称), amount));
    cave->fun_增减物品(framework::enumNameView(row.产出名称), amount);
  }
}

bool 聚灵阵::fun_是否解锁() const {
  return progression::玩家::GetInstance().fun_是否解锁(k功能);
}

}  // namespace timed

// The record's save and load, compiled once for this system.
template class framework::SavedSystem<timed::聚灵阵, timed::聚灵阵::SavedRecord,
                                      timed::聚灵阵::kRecordKey>;
