#pragma once

#include <string>
#include <utility>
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

  const Data_炼丹存储数据& 数据() const { return _Data; }

  // The recipe of the pill with that value: k = value + 1, 5k seconds, 1 pill, 灵果 6k,
  // 灵草 3k, 灵芝 k.
  static Data_炼丹数据 fun_创建配方(丹药大全 pill);

  void fun_初始化炼丹数据();
  // Starts the one-second tick.
  void fun_炼制丹药();
  // One second of refining.
  void fun_炼丹计时();

  // Selects a recipe, unless a batch runs.
  void fun_添加炼丹任务(const Data_炼丹数据& recipe);

  enum class 选择结果 { 已选择, 正在炼丹, 无此配方, 材料不足 };
  struct 选择 {
    选择结果 结果;
    std::vector<std::pair<材料大全, int>> 缺少 = {};  // what the recipe needs and the cave lacks
  };
  // The player's pick of the recipe at that place: selected when no batch runs and the cave
  // holds all of its materials (nothing is taken until the first tick).
  选择 fun_选择配方(int index);

  enum class 开始结果 { 开始, 未选配方, 正在炼丹 };
  // Starts a batch of the selected recipe; continuously, one batch after another.
  开始结果 fun_开始炼丹();
  开始结果 fun_一直炼丹();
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
  开始结果 fun_可否开始() const;
  bool fun_是否解锁() const;
  bool fun_扣除材料();
  void fun_刷新窗口();

  Data_炼丹存储数据 _Data;
  std::vector<Data_炼丹数据> _炼丹数据;  // the recipes, one per pill
  engine::Subscription _炼丹计时;
};

}  // namespace items

// Its save and load are compiled once, in its .cpp.
extern template class framework::SavedSystem<items::炼丹, items::炼丹::SavedRecord,
                                             items::炼丹::kRecordKey>;
