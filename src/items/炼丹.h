#pragma once

#include <string>
#include <vector>

#include "framework/SavedSystem.h"
#include "items/Data_炼丹存储数据.h"
#include "platform/engine/Subscription.h"
#include "progression/功能类型.h"

namespace items {

// Alchemy: one selected recipe is refined once or continuously. A batch takes its
// materials from the cave on its first tick, runs for the recipe's seconds and puts its
// pills into the pill box, which the player empties into the cave. It advances only
// while the game runs, and only once the feature 炼丹 is unlocked.
class 炼丹 : public framework::SavedSystem<炼丹, Data_炼丹存储数据, "炼丹数据"> {
 public:
  static constexpr progression::功能类型 k功能 = progression::功能类型::炼丹;

  Data_炼丹存储数据 _Data;
  std::vector<Data_炼丹数据> _炼丹数据;  // the recipes, one per pill

  // The recipe of the pill with that value: k = value + 1, 5k seconds, 1 pill, 灵果 6k,
  // 灵草 3k, 灵芝 k.
  static Data_炼丹数据 fun_创建配方(丹药大全 pill);

  void fun_存储数据() const;
  void fun_初始化炼丹数据();
  // Starts the one-second tick.
  void fun_炼制丹药();
  // One second of refining.
  void fun_炼丹计时();

  // Selects a recipe, unless a batch runs.
  void fun_添加炼丹任务(const Data_炼丹数据& recipe);
  void fun_开始炼丹();
  void fun_一直炼丹();
  // Back to idle; materials already taken are lost, the box and the selection stay.
  void fun_停止炼丹();
  // Moves the pill box into the cave and hides the alchemy red dot.
  void fun_取丹();

  // The slaying panel's alchemy button dot: finished pills are waiting.
  void fun_显示红点(bool visible);

 protected:
  Data_炼丹存储数据 savedRecord() const override { return _Data; }
  void restoreRecord(Data_炼丹存储数据 record, bool /*stored*/) override {
    _Data = std::move(record);
  }
  void onStart() override;

 private:
  bool fun_是否解锁() const;
  bool fun_扣除材料();
  void fun_刷新窗口();

  engine::Subscription _炼丹计时;
};

}  // namespace items
