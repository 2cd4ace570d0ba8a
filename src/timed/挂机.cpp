#include "timed/挂机.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "framework/EnumNames.h"
#include "framework/SavedSystemStorage.h"
#include "framework/StoredRange.h"
#include "platform/engine/DebugLog.h"
#include "progression/玩家.h"
#include "progression/货币.h"
#include "timed/窗口_挂机.h"
#include "ui/UIManager.h"

namespace timed {

using progression::货币类型;

// IDs must equal positions in this list, because repairRecord uses a producer's ID as an index
// into it. The base price grows with the ID: 10 for ID 0, 20 for ID 1, 30 for ID 2.
Data_挂机存储数据 挂机::fun_新游戏数据() {
  Data_挂机存储数据 data;
  data.总时间 = k新游戏周期秒数;
  data.当前时间 = 0;
  for (货币类型 type : framework::enumValues<货币类型>()) {
    const int value = static_cast<int>(type);
    data.挂机数据.push_back(
        {.ID = value, .货币类型 = type, .等级 = 1, .产出数量 = 1, .基础升级价格 = value * 10 + 10});
  }
  return data;
}

void 挂机::fun_挂机产出() {
  runtime().scheduler().interval(
      1.0, [this](std::int64_t) { fun_每秒(); }, lifetime());
}

void 挂机::fun_每秒() {
  // Locked: the cycle waits.
  if (!progression::玩家::GetInstance().fun_是否解锁(progression::功能类型::挂机)) return;

  _Data.当前时间 += 1;
  markChanged();  // with the payout below, in the same commit
  if (_Data.当前时间 >= _Data.总时间) {
    _Data.当前时间 = 0;
    auto& currency = progression::货币::GetInstance();
    for (const Data_挂机数据& producer : _Data.挂机数据)
      currency.fun_增减货币(producer.货币类型, producer.产出数量);
  }
  fun_刷新窗口();
}

framework::Price 挂机::fun_获取升级价格(const Data_挂机数据& data) {
  const std::int64_t level = data.等级;
  const std::int64_t id = data.ID;
  if (data.货币类型 != 货币类型::能量)
    return framework::priceProduct({data.基础升级价格, id + 1, level, level / 4 + 1, 5});
  return framework::priceProduct(
      {data.基础升级价格, id + 1, level, level / 4 + 1, 5, level / 5 * 2 + 2});
}

挂机::升级结果 挂机::fun_升级(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _Data.挂机数据.size())
    return 升级结果::无此产出;
  Data_挂机数据& producer = _Data.挂机数据[static_cast<std::size_t>(index)];
  if (producer.等级 >= k最高等级) return 升级结果::最高等级;
  const framework::Price price = fun_获取升级价格(producer);
  if (!progression::货币::GetInstance().fun_增减货币(货币类型::灵石, -static_cast<double>(price)))
    return 升级结果::灵石不足;
  producer.等级 += 1;
  producer.产出数量 = producer.等级 * (producer.ID + 1);
  markChanged();
  fun_刷新窗口();
  return 升级结果::完成;
}

void 挂机::repairRecord(Data_挂机存储数据& stored) const {
  // The cycle length comes first because it sets the upper limit of the elapsed time checked next.
  framework::keepStoredInRange(stored.总时间, 1, std::numeric_limits<int>::max(), kSaveKey,
                               "总时间");
  framework::keepStoredInRange(stored.当前时间, 0, stored.总时间 - 1, kSaveKey, "当前时间");
  const Data_挂机存储数据 fresh = fun_新游戏数据();
  for (std::size_t i = 0; i < stored.挂机数据.size(); ++i) {
    Data_挂机数据& producer = stored.挂机数据[i];
    const std::string at = fmt::format("挂机数据[{}].", i);
    // Identity and base price belong to the producer's currency, as a new game makes them.
    const int lastId = static_cast<int>(fresh.挂机数据.size()) - 1;
    framework::keepStoredInRange(producer.ID, 0, lastId, kSaveKey, at + "ID");
    // Indexing by ID relies on the range check just before it.
    const Data_挂机数据& made = fresh.挂机数据[static_cast<std::size_t>(producer.ID)];
    if (producer.货币类型 != made.货币类型) {
      engine::log().warn("{}: field {}货币类型 holds {}; kept to {}", kSaveKey, at,
                         framework::enumName(producer.货币类型),
                         framework::enumName(made.货币类型));
      producer.货币类型 = made.货币类型;
    }
    framework::keepStoredInRange(producer.基础升级价格, made.基础升级价格, made.基础升级价格,
                                 kSaveKey, at + "基础升级价格");
    framework::keepStoredInRange(producer.等级, 1, k最高等级, kSaveKey, at + "等级");
    // The limit uses the level and ID already repaired. It is a range because a new producer holds
    // 1 whatever its ID, less than the upgrade formula gives for a higher ID.
    framework::keepStoredInRange(producer.产出数量, 1, producer.等级 * (producer.ID + 1), kSaveKey,
                                 at + "产出数量");
  }
}

void 挂机::fun_刷新窗口() const {
  auto* window = gameui::UIManager::Instance().GetWindow<窗口_挂机>();
  if (window && window->isShowing()) window->fun_刷新列表();
}

}  // namespace timed

// The record's save and load, compiled once for this system.
template class framework::SavedSystem<timed::挂机, timed::挂机::SavedRecord,
                                      timed::挂机::kRecordKey>;
