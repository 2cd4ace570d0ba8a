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

  const Data_挂机存储数据& 数据() const { return _Data; }

  // Starts the one-second production timer.
  void fun_挂机产出();
  // What an upgrade came to.
  enum class 升级结果 { 完成, 最高等级, 灵石不足, 无此产出 };
  // Pays the producer's next level in spirit stones and raises it (its output follows).
  // At the top level or short of stones nothing changes.
  升级结果 fun_升级(int index);
  // The spirit-stone price of the producer's next level.
  static framework::Price fun_获取升级价格(const Data_挂机数据& data);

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
  Data_挂机存储数据 _Data;
  void fun_刷新窗口() const;
};

}  // namespace timed

// Its save and load are compiled once, in its .cpp.
extern template class framework::SavedSystem<timed::挂机, timed::挂机::SavedRecord,
                                             timed::挂机::kRecordKey>;
