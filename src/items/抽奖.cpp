#include "items/抽奖.h"

#include <cassert>

#include "items/洞府.h"
#include "items/窗口_抽奖.h"
#include "progression/统计.h"
#include "progression/货币.h"
#include "ui/UIManager.h"

namespace items {

void 抽奖::onStart() {
  fun_重置奖池();
}

void 抽奖::fun_重置奖池() {
  const std::vector<Data_物品数据>& catalogue = 洞府::GetInstance().物品数据();
  assert(!catalogue.empty() && "the cave builds its catalogue at creation");
  auto& random = engine::Runtime::current().random();
  const int count = static_cast<int>(catalogue.size());
  // Drawn from the whole catalogue until the type fits, so every pill (and every
  // material) is equally likely.
  auto pick = [&](物品类型 type) {
    while (true) {
      const Data_物品数据& item = catalogue[static_cast<std::size_t>(random.Range(0, count))];
      if (item.类型 == type) return &item;
    }
  };
  _Data.clear();
  _Data.push_back({.物品数据 = pick(物品类型::丹药), .奖励数量 = 1});
  for (int slot = 1; slot < k格数; ++slot)
    _Data.push_back(
        {.物品数据 = pick(物品类型::材料), .奖励数量 = random.Range(1, k材料最多数量 + 1)});
  ShuffleList(_Data);
}

抽奖::开奖结果 抽奖::fun_开奖() {
  if (_是否在抽奖) return 开奖结果::正在抽奖;
  if (!progression::货币::GetInstance().fun_增减货币(k货币类型, -k价格)) return 开奖结果::货币不足;
  progression::统计::GetInstance().fun_记录(progression::统计类型::抽奖);
  fun_抽奖();
  return 开奖结果::开始;
}

void 抽奖::fun_抽奖() {
  if (_是否在抽奖) return;
  _是否在抽奖 = true;
  _步 = 0;
  // 24 to 35 are twelve consecutive counts, so each of the twelve slots is the end of exactly one:
  // 24 steps stop on index 11, 25 on index 0, 35 on index 10.
  const int steps =
      _步数 ? _步数() : engine::Runtime::current().random().Range(k最少步数, k最多步数 + 1);
  _计时器 = engine::Runtime::current().scheduler().interval(
      k步长秒数,
      [this, steps](std::int64_t fired) {
        fun_走一步();
        if (fired + 1 >= steps) fun_抽奖结束();
      },
      lifetime());
}

void 抽奖::fun_走一步() {
  if (_Data.empty()) return;
  // Adding the size before taking 1 keeps the unsigned index from wrapping below zero: at position
  // 0 of twelve slots this gives 11.
  const std::size_t before = (_步 + _Data.size() - 1) % _Data.size();
  _Data[before].是否选中 = false;
  _Data[_步].是否选中 = true;
  _步 = (_步 + 1) % _Data.size();
  fun_刷新窗口(false);
}

void 抽奖::fun_抽奖结束() {
  _计时器.dispose();
  _是否在抽奖 = false;
  fun_刷新窗口(true);
}

const Data_抽奖数据* 抽奖::fun_中奖格() const {
  for (const Data_抽奖数据& slot : _Data) {
    if (slot.是否选中) return &slot;
  }
  return nullptr;
}

std::optional<抽奖::奖品> 抽奖::fun_领取奖品() {
  const Data_抽奖数据* prize = fun_中奖格();
  if (!prize || _是否在抽奖) return std::nullopt;
  奖品 won{prize->物品数据->名称, prize->奖励数量};
  洞府::GetInstance().fun_增减物品(won.名称, won.数量);
  fun_重置奖池();
  return won;
}

void 抽奖::fun_刷新窗口(bool 结束) {
  auto* window = gameui::UIManager::Instance().GetWindow<窗口_抽奖>();
  if (!window || !window->isShowing()) return;
  if (结束) {
    window->fun_中奖显示();
  } else {
    window->fun_刷新列表();
  }
}

}  // namespace items
