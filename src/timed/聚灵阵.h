#pragma once

#include <string>

#include "framework/Price.h"
#include "framework/SavedSystem.h"
#include "platform/engine/Subscription.h"
#include "progression/功能类型.h"
#include "timed/Data_聚灵阵存储数据.h"

namespace timed {

// The spirit-gathering array: workers bought for spirit stones (or given by the shop's
// ad offer) are assigned to the three materials, and every harvest cycle each material
// pays its per-worker amount times its workers into the cave. It runs only once the
// feature 灵药园 is unlocked, and only while the game runs.
class 聚灵阵 : public framework::SavedSystem<聚灵阵, Data_聚灵阵存储数据, "聚灵阵数据"> {
 public:
  static constexpr int k总丰收时间 = 15;           // seconds per harvest
  static constexpr int k缩短秒数 = 5;              // what the one-time shortening takes off
  static constexpr int k单个工人招募灵石数 = 100;  // base price of a worker
  // The most workers a player can buy: the next one costs more than any balance holds.
  static constexpr int k最多工人数 = 141'421'356;
  static constexpr progression::功能类型 k功能 = progression::功能类型::灵药园;  // runs the array

  const Data_聚灵阵存储数据& 数据() const { return _Data; }

  // Workers owned and not assigned to any material.
  int fun_获取剩余工人数() const;
  // The price of the next worker: base x (n + 1) x (n / 2 + 1) at n workers owned.
  framework::Price fun_招募工人需要的灵石() const;
  // Buys one worker. Short of spirit stones: the shop message box, false, no change.
  bool fun_招募工人();
  // More workers (the shop's ad offer gives 2); saved at once.
  void fun_获得工人(int num);

  // One more worker on that row; false (and no change) when no worker is free.
  bool fun_增加工人(int row);
  // One worker less on that row; false (and no change) when the row has none.
  bool fun_减少工人(int row);
  // The one-time shortening of the cycle; false when it was shortened before.
  bool fun_缩短时间();

  // Starts the one-second harvest timer.
  void fun_聚灵阵丰收();
  // One second of the harvest cycle; a locked feature changes nothing.
  void fun_丰收计时();

 protected:
  Data_聚灵阵存储数据 savedRecord() const override { return _Data; }
  void restoreRecord(Data_聚灵阵存储数据 record, bool stored) override;
  void repairRecord(Data_聚灵阵存储数据& stored) const override;
  Data_聚灵阵存储数据 firstRunRecord() const override;
  void onAwake() override;
  void onStart() override { fun_聚灵阵丰收(); }

 private:
  // Brings a new or loaded record to the current constants and the three rows.
  void fun_数据初始化();
  bool fun_是否解锁() const;
  void fun_丰收();

  Data_聚灵阵存储数据 _Data;
  engine::Subscription _丰收计时;
};

}  // namespace timed

// Its save and load are compiled once, in its .cpp.
extern template class framework::SavedSystem<timed::聚灵阵, timed::聚灵阵::SavedRecord,
                                             timed::聚灵阵::kRecordKey>;
