#include "timed/挂机.h"

#include <utility>

#include "framework/EnumNames.h"
#include "progression/玩家.h"
#include "progression/货币.h"
#include "timed/窗口_挂机.h"
#include "ui/UIManager.h"

namespace timed {

using progression::货币类型;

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
  auto& 功能开启 = progression::玩家::GetInstance()._玩家数据.功能开启;
  const auto entry = 功能开启.find(progression::功能类型::挂机);
  if (entry == 功能开启.end() || !entry->second.是否解锁) return;  // locked: the cycle waits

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

int 挂机::fun_获取升级价格(const Data_挂机数据& data) {
  const int level = data.等级;
  const int base = data.基础升级价格 * (data.ID + 1) * level * (level / 4 + 1) * 5;
  if (data.货币类型 != 货币类型::能量) return base;
  return base * (level / 5 * 2 + 2);
}

void 挂机::fun_升级(Data_挂机数据& data) {
  if (data.等级 >= k最高等级) return;
  data.等级 += 1;
  data.产出数量 = data.等级 * (data.ID + 1);
  fun_刷新窗口();
  fun_存储数据();
}

void 挂机::fun_刷新窗口() const {
  auto* window = ui::UIManager::Instance().GetWindow<窗口_挂机>();
  if (window && window->isShowing()) window->fun_刷新列表();
}

void 挂机::fun_加载数据() {
  loadRecord();
}

void 挂机::fun_存储数据() const {
  markChanged();
}

}  // namespace timed
