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

  std::vector<Data_历练存储数据> _Data;  // one row per place, in catalogue order

  // The place's definition, from its formulas.
  static Data_历练数据 fun_创建历练数据(历练任务大全 place);
  // Rebuilds the ten definitions and attaches them to the rows; run states stay.
  void fun_创建任务();
  // Starts the one-second run timer.
  void fun_开始历练();
  // Rolls the pending reward of a finished run (ten times as much when ten-fold).
  void fun_随机获得奖励(Data_历练存储数据& data);
  // The first row of that place, or none.
  Data_历练存储数据* fun_查找(const std::string& 名称);
  Data_历练存储数据* fun_查找(int ID);
  void fun_存储数据() const;

 protected:
  std::vector<Data_历练存储数据> savedRecord() const override { return _Data; }
  void restoreRecord(std::vector<Data_历练存储数据> record, bool /*stored*/) override {
    _Data = std::move(record);
  }
  void repairRecord(std::vector<Data_历练存储数据>& stored) const override;
  void onStart() override;

 private:
  void fun_每秒();
  int fun_随机数(int min, int max);  // inclusive
};

}  // namespace timed
