#include "items/洞府.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "framework/SavedSystemStorage.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/TextClip.h"
#include "progression/游戏事件.h"
#include "progression/货币.h"

namespace items {

namespace {

// Price constants of the two item kinds: buy = (index + 1) * h * h * factor + base.
struct 价格常数 {
  int factor;
  int base;
};
constexpr 价格常数 kPillPrice{300, 200};
constexpr 价格常数 kMaterialPrice{50, 50};

constexpr const char* kDescription = "这是一个物品";

}  // namespace

void 洞府::fun_物品数据初始化() {
  _物品数据.clear();
  _物品数据.reserve(framework::enumCount<丹药大全>() + framework::enumCount<材料大全>());
  for (const 丹药大全 pill : framework::enumValues<丹药大全>()) {
    _物品数据.push_back(
        fun_创建物品(framework::enumName(pill), static_cast<int>(pill), 物品类型::丹药));
  }
  for (const 材料大全 material : framework::enumValues<材料大全>()) {
    _物品数据.push_back(
        fun_创建物品(framework::enumName(material), static_cast<int>(material), 物品类型::材料));
  }
}

Data_物品数据 洞府::fun_创建物品(const std::string& name, int index, 物品类型 type) {
  const 价格常数 price = type == 物品类型::丹药 ? kPillPrice : kMaterialPrice;
  const int h = index / 2 + 1;
  Data_物品数据 item;
  item.名称 = name;
  item.类型 = type;
  item.图标 = name;
  item.描述 = kDescription;
  item.购买价格 = (index + 1) * h * h * price.factor + price.base;
  item.出售价格 = std::max(1, item.购买价格 / (index + 10));
  return item;
}

bool 洞府::fun_增减物品(std::string_view name, int amount) {
  std::shared_ptr<Data_库存数据> record = fun_查找库存(name);
  const Data_物品数据* item = record ? nullptr : fun_查找物品(name);
  if (!record && !item) {
    // Callers pass catalogue names only; a stray name must not make a record without an item.
    engine::log().error("洞府: {} is not an item of the catalogue; change of {} refused", name,
                        amount);
    return false;
  }
  if (amount == 0) return true;  // nothing to do, and never an empty record

  if (amount < 0) {
    if (!record) return false;  // nothing held to remove
    // 64-bit so that removing INT_MIN units is refused rather than overflowing.
    const std::int64_t left = std::int64_t{record->数量.Value()} + amount;
    if (left < 0) return false;
    record->数量 = static_cast<int>(left);
    if (left == 0) std::erase(_Data, record);
    // The callers refresh their own windows after a removal. Saving here keeps a sale or a
    // swallowed pill from coming back after a crash, as the payment is saved at once.
    markChanged();
    return true;
  }

  if (!fun_能否增加(name, amount)) {
    // Whole or nothing: a part of a grant silently lost would be paid for in full.
    engine::log().warn("洞府: {} would pass {} units; the addition of {} is refused", name,
                       kMostUnits, amount);
    return false;
  }
  if (!record) {
    record = std::make_shared<Data_库存数据>();
    record->物品数据 = *item;
    record->数量 = amount;
    _Data.push_back(std::move(record));
  } else {
    record->数量 = record->数量.Value() + amount;
  }
  fun_刷新库存窗口();
  markChanged();
  return true;
}

bool 洞府::fun_增减物品(丹药大全 pill, int amount) {
  return fun_增减物品(framework::enumNameView(pill), amount);
}

bool 洞府::fun_增减物品(材料大全 material, int amount) {
  return fun_增减物品(framework::enumNameView(material), amount);
}

洞府::交易 洞府::fun_购买(const Data_物品数据& item, int 数量) {
  const framework::Price cost = framework::priceProduct({数量, item.购买价格});
  if (!fun_能否增加(item.名称, 数量)) return {交易结果::数量已满};
  if (!progression::货币::GetInstance().fun_增减货币(progression::货币类型::灵石,
                                                     -static_cast<double>(cost))) {
    return {交易结果::灵石不足};
  }
  fun_增减物品(item.名称, 数量);
  progression::游戏事件::fun_报告任务进度(progression::任务类型::商城购买次数);
  return {交易结果::成功, cost};
}

洞府::交易 洞府::fun_出售(const Data_物品数据& item, int 数量) {
  if (fun_获取数量(item.名称) < 数量) return {交易结果::物品不足};
  // A sold item's record may come from the save with its own price: never a wrapped total,
  // and none out of reach paid to the player.
  const framework::Price total = framework::priceProduct({数量, item.出售价格});
  if (total == framework::kPriceOutOfReach) {
    engine::log().error("洞府: {} sells for {}; the sale is refused", item.名称, item.出售价格);
    return {交易结果::价格超限};
  }
  progression::货币::GetInstance().fun_增减货币(progression::货币类型::灵石,
                                                static_cast<double>(total));
  fun_增减物品(item.名称, -数量);
  progression::游戏事件::fun_报告任务进度(progression::任务类型::储物袋出售次数);
  return {交易结果::成功, total};
}

void 洞府::fun_更新库存物品数据() {
  bool changed = false;
  for (const std::shared_ptr<Data_库存数据>& record : _Data) {
    const Data_物品数据* current = fun_查找物品(record->物品数据.名称);
    if (!current || record->物品数据 == *current) continue;
    record->物品数据 = *current;
    changed = true;
  }
  if (changed) markChanged();
}

int 洞府::fun_获取数量(std::string_view name) const {
  const std::shared_ptr<Data_库存数据> record = fun_查找库存(name);
  return record ? record->数量.Value() : 0;
}

bool 洞府::fun_能否增加(std::string_view name, int amount) const {
  return amount <= kMostUnits - fun_获取数量(name);
}

bool 洞府::fun_是否有足够的物品(std::string_view name, int amount) const {
  const std::shared_ptr<Data_库存数据> record = fun_查找库存(name);
  return record && record->数量.Value() >= amount;
}

丹药大全 洞府::fun_随机获取一种丹药() {
  const int count = static_cast<int>(framework::enumCount<丹药大全>());
  return static_cast<丹药大全>(runtime().random().Range(0, count));
}

材料大全 洞府::fun_随机获取一种材料() {
  const int count = static_cast<int>(framework::enumCount<材料大全>());
  return static_cast<材料大全>(runtime().random().Range(0, count));
}

库存堆列表 洞府::fun_分割库存() {
  // Stable, so records with equal counts keep their order from one view to the next.
  std::stable_sort(_Data.begin(), _Data.end(),
                   [](const auto& a, const auto& b) { return a->数量.Value() < b->数量.Value(); });
  return 库存堆列表(_Data);
}

std::vector<Data_库存数据> 洞府::fun_分割库存(const Data_库存数据& record) {
  const 库存堆列表 view({std::make_shared<Data_库存数据>(record)});
  std::vector<Data_库存数据> stacks;
  for (int i = 0; i < view.size(); ++i)
    stacks.push_back(view[i]);
  return stacks;
}

库存列表 洞府::fun_获取所有材料() const {
  库存列表 materials;
  for (const auto& record : _Data) {
    if (record->物品数据.类型 == 物品类型::材料) materials.push_back(record);
  }
  return materials;
}

const Data_物品数据* 洞府::fun_获得吞服丹药(int level) const {
  // Nine levels a realm; truncates toward zero, and 64-bit so no level can overflow.
  const std::int64_t index = (std::int64_t{level} - 1) / 9;
  if (index < 0 || index >= static_cast<std::int64_t>(framework::enumCount<丹药大全>())) {
    return nullptr;
  }
  return fun_查找物品(framework::enumNameView(static_cast<丹药大全>(index)));
}

std::optional<progression::物品仓库::丹药> 洞府::fun_吞服丹药(int level) const {
  const Data_物品数据* pill = fun_获得吞服丹药(level);
  if (!pill) return std::nullopt;
  return 丹药{pill->名称, pill->图标};
}

const Data_物品数据* 洞府::fun_查找物品(std::string_view name) const {
  const auto found = std::find_if(_物品数据.begin(), _物品数据.end(),
                                  [name](const Data_物品数据& item) { return item.名称 == name; });
  return found == _物品数据.end() ? nullptr : &*found;
}

std::shared_ptr<Data_库存数据> 洞府::fun_查找库存(std::string_view name) const {
  const auto found = std::find_if(_Data.begin(), _Data.end(), [name](const auto& record) {
    return record->物品数据.名称 == name;
  });
  return found == _Data.end() ? nullptr : *found;
}

void 洞府::repairRecord(std::vector<Data_库存数据>& stored) const {
  std::vector<Data_库存数据> kept;
  for (Data_库存数据& record : stored) {
    const std::string& name = record.物品数据.名称;
    if (record.数量.Value() <= 0) {
      engine::log().warn("洞府: stored record {} with count {} dropped", engine::clipped(name),
                         record.数量.Value());
      continue;
    }
    const auto same = std::find_if(kept.begin(), kept.end(),
                                   [&](const auto& other) { return other.物品数据.名称 == name; });
    if (same != kept.end()) {
      engine::log().warn("洞府: second stored record of {} merged into the first", name);
      const std::int64_t sum = std::int64_t{same->数量.Value()} + record.数量.Value();
      same->数量 = static_cast<int>(std::min<std::int64_t>(sum, kMostUnits));
      continue;
    }
    kept.push_back(std::move(record));
  }
  stored = std::move(kept);
}

void 洞府::restoreRecord(std::vector<Data_库存数据> record, bool /*stored*/) {
  // The catalogue comes first (once: others keep pointers into it); the stock is checked against
  // it.
  if (_物品数据.empty()) fun_物品数据初始化();
  _Data.clear();
  for (Data_库存数据& stock : record) {
    if (!fun_查找物品(stock.物品数据.名称)) {
      // Kept, not lost: it still shows and can be sold with the item record it was saved with.
      engine::log().warn("洞府: stored item {} is not in the catalogue",
                         engine::clipped(stock.物品数据.名称));
    }
    _Data.push_back(std::make_shared<Data_库存数据>(std::move(stock)));
  }
}

std::vector<Data_库存数据> 洞府::savedRecord() const {
  std::vector<Data_库存数据> records;
  records.reserve(_Data.size());
  for (const auto& record : _Data)
    records.push_back(*record);
  return records;
}

void 洞府::fun_设置库存窗口刷新(std::function<void()> refresh, engine::LifetimeToken owner) {
  _库存窗口刷新 = std::move(refresh);
  _库存窗口 = std::move(owner);
}

void 洞府::fun_刷新库存窗口() {
  if (_库存窗口刷新 && engine::ownerAlive(_库存窗口)) _库存窗口刷新();
}

}  // namespace items

// The record's save and load, compiled once for this system.
template class framework::SavedSystem<items::洞府, items::洞府::SavedRecord,
                                      items::洞府::kRecordKey>;
