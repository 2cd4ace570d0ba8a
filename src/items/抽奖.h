#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "framework/SingletonComponent.h"
#include "items/Data_抽奖数据.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Subscription.h"

namespace items {

// The lottery wheel: one pill and eleven materials, drawn afresh at every start and after
// every prize; a draw runs a highlight round the wheel and stops on the prize. Not saved.
class 抽奖 : public framework::SingletonComponent<抽奖> {
 public:
  static constexpr int k格数 = 12;
  static constexpr int k最少步数 = 24;  // every slot is passed at least twice
  static constexpr int k最多步数 = 35;
  static constexpr double k步长秒数 = 0.1;
  static constexpr int k材料最多数量 = 8;

  std::vector<Data_抽奖数据> _Data;  // the wheel
  bool _是否在抽奖 = false;

  // Where a draw's step count comes from: uniform 24 to 35 from the shared generator,
  // unless a test puts a fixed count here.
  std::function<int()> _步数;

  void fun_重置奖池();
  // Starts a draw unless one runs; the prize is the slot selected at its end.
  void fun_抽奖();
  // The selected slot, or none.
  const Data_抽奖数据* fun_中奖格() const;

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

  engine::Subscription _计时器;
  std::size_t _步 = 0;
};

}  // namespace items
