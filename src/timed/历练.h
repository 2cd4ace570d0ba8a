#pragma once

#include <string>
#include <vector>

#include "framework/SavedSystem.h"
#include "timed/Data_历练存储数据.h"
#include "timed/历练任务大全.h"

namespace timed {

// Expeditions: timed runs of ten places, gated by combat power. A run advances once a
// second while the game runs and the feature 副本 is unlocked; its reward is rolled when
// it ends and waits in its row until claimed.
class 历练 : public framework::SavedSystem<历练, std::vector<Data_历练存储数据>, "历练数据"> {
 public:
  static constexpr int k十次 = 10;

  // One row per place, in catalogue order.
  const std::vector<Data_历练存储数据>& 数据() const { return _Data; }

  // The place's definition, from its formulas.
  static Data_历练数据 fun_创建历练数据(历练任务大全 place);
  // Rebuilds the ten definitions and attaches them to the rows; run states stay.
  void fun_创建任务();
  // Starts the one-second run timer.
  void fun_开始历练();
  // Rolls the pending reward of a finished run (ten times as much when ten-fold).
  void fun_随机获得奖励(Data_历练存储数据& data);
  // The first row of that place, or none.
  const Data_历练存储数据* fun_查找(const std::string& 名称) const;
  const Data_历练存储数据* fun_查找(int ID) const;

  // Whether a run of that row may start, and what starting one came to.
  enum class 开始结果 { 开始, 未完成, 战力不足, 灵石不足, 无此历练 };
  // Busy from the moment a run is paid for (its first second too) until its reward is claimed.
  static bool fun_进行中(const Data_历练存储数据& row);
  // 未完成 while the place runs or its reward waits, 战力不足 below its combat power.
  开始结果 fun_能否开始(const Data_历练存储数据& row) const;
  // Starts a run of that place: once for nothing, or `times` runs in one for the ten-fold
  // price in spirit stones. Nothing changes unless it starts. The combat power is asked
  // before, with fun_能否开始, when the player picks the run (a confirmed price stands).
  开始结果 fun_开始(int ID, int times);
  // Pays the waiting reward (twice as much when doubled) and leaves the place idle.
  void fun_领取(int ID, bool 是否加倍领取);

 protected:
  std::vector<Data_历练存储数据> savedRecord() const override { return _Data; }
  void restoreRecord(std::vector<Data_历练存储数据> record, bool /*stored*/) override {
    _Data = std::move(record);
  }
  void repairRecord(std::vector<Data_历练存储数据>& stored) const override;
  void onStart() override;

 private:
  void fun_每秒();
  Data_历练存储数据* fun_行(int ID);

  std::vector<Data_历练存储数据> _Data;
  int fun_随机数(int min, int max);  // inclusive
};

}  // namespace timed

// Its save and load are compiled once, in its .cpp.
extern template class framework::SavedSystem<timed::历练, timed::历练::SavedRecord,
                                             timed::历练::kRecordKey>;
