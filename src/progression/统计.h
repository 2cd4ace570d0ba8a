#pragma once

#include "framework/SavedSystem.h"
#include "progression/Data_统计存储数据.h"
#include "progression/统计类型.h"

namespace progression {

// What the player has done, for the statistics window. Each event is counted by one call
// where it happens (fun_记录), so the calls can later move onto the game's events.
class 统计 : public framework::SavedSystem<统计, Data_统计存储数据, "统计数据"> {
 public:
  // Time played is saved at least this often (and at every focus loss).
  static constexpr double kTimeSaveSeconds = 10;

  // Adds 数量 (1 for a count) to a statistic.
  void fun_记录(统计类型 类型, double 数量 = 1);
  // Raises a statistic to 值 if it is higher (the highest level).
  void fun_记录最高(统计类型 类型, double 值);
  double fun_获取(统计类型 类型) const;

 protected:
  Data_统计存储数据 savedRecord() const override { return _Data; }
  void restoreRecord(Data_统计存储数据 record, bool /*stored*/) override {
    _Data = std::move(record);
  }
  void repairRecord(Data_统计存储数据& stored) const override;
  void onUpdate() override;

 private:
  Data_统计存储数据 _Data;
  double _未存时间 = 0;
};

}  // namespace progression

// Its save and load are compiled once, in its .cpp.
extern template class framework::SavedSystem<progression::统计, progression::统计::SavedRecord,
                                             progression::统计::kRecordKey>;
