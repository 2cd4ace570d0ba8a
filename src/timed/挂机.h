#pragma once

#include <string>

#include "framework/Price.h"
#include "framework/SavedSystem.h"
#include "timed/Data_挂机存储数据.h"

namespace timed {

// Idle production: every producer pays its output at the end of each shared cycle,
// while the game runs and the feature 挂机 is unlocked.
class 挂机 : public framework::SavedSystem<挂机, Data_挂机存储数据, "挂机数据"> {
 public:
  static constexpr int k最高等级 = 99;
  static constexpr int k新游戏周期秒数 = 30;

  Data_挂机存储数据 _Data;

  // Starts the one-second production timer.
  void fun_挂机产出();
  // One level more for that producer (no payment: the window pays first); saves at once.
  void fun_升级(Data_挂机数据& data);
  // The spirit-stone price of the producer's next level.
  static framework::Price fun_获取升级价格(const Data_挂机数据& data);
  void fun_存储数据() const;

  // The fresh record: one level-1 producer per currency, a 30-second cycle.
  static Data_挂机存储数据 fun_新游戏数据();

 protected:
  Data_挂机存储数据 savedRecord() const override { return _Data; }
  void restoreRecord(Data_挂机存储数据 record, bool /*stored*/) override {
    _Data = std::move(record);
  }
  void repairRecord(Data_挂机存储数据& stored) const override;
  Data_挂机存储数据 firstRunRecord() const override { return fun_新游戏数据(); }
  void onStart() override { fun_挂机产出(); }

 private:
  void fun_每秒();
  void fun_刷新窗口() const;
};

}  // namespace timed
