#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/SingletonBehaviour.h"
#include "items/Data_抽奖数据.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Subscription.h"
#include "progression/货币类型.h"

namespace items {

// The lottery wheel: one pill and eleven materials, drawn afresh at every start and after
// every prize; a draw runs a highlight round the wheel and stops on the prize. Not saved.
class 抽奖 : public framework::SingletonBehaviour<抽奖> {
 public:
  static constexpr int k格数 = 12;
  static constexpr int k最少步数 = 24;  // every slot is passed at least twice
  static constexpr int k最多步数 = 35;
  static constexpr double k步长秒数 = 0.1;
  static constexpr int k材料最多数量 = 8;
  static constexpr progression::货币类型 k货币类型 = progression::货币类型::能量;
  static constexpr int k价格 = 30;  // a draw's price in k货币类型

  // Where a draw's step count comes from: uniform 24 to 35 from the shared generator,
  // unless a test puts a fixed count here.
  std::function<int()> _步数;

  const std::vector<Data_抽奖数据>& 奖池() const { return _Data; }
  bool 是否在抽奖() const { return _是否在抽奖; }

  void fun_重置奖池();
  // What the draw button came to.
  enum class 开奖结果 { 开始, 正在抽奖, 货币不足 };
  // Pays a draw, counts it in the statistics and starts it; refused while one runs or
  // when the price cannot be paid (nothing taken then).
  开奖结果 fun_开奖();
  // Starts a draw unless one runs; the prize is the slot selected at its end.
  void fun_抽奖();
  // The selected slot, or none.
  const Data_抽奖数据* fun_中奖格() const;

  struct 奖品 {
    std::string 名称;
    int 数量 = 0;
  };
  // Puts the decided prize into the cave and fills the wheel anew. None while a draw runs
  // (a new draw may have replaced the prize) or when no prize is decided.
  std::optional<奖品> fun_领取奖品();

  // Fisher-Yates, on the shared generator.
  template <class T>
  static void ShuffleList(std::vector<T>& list) {
    auto& random = engine::Runtime::current().random();
    std::size_t n = list.size();
    while (n > 1) {
      const auto k = static_cast<std::size_t>(random.Range(0, static_cast<int>(n)));
      --n;
      std::swap(list[k], list[n]);
    }
  }

 protected:
  void onStart() override;

 private:
  void fun_走一步();
  void fun_抽奖结束();
  static void fun_刷新窗口(bool 结束);

  std::vector<Data_抽奖数据> _Data;  // the wheel
  bool _是否在抽奖 = false;
  engine::Subscription _计时器;
  std::size_t _步 = 0;
};

}  // namespace items
