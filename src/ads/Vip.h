#pragma once

#include <string>

#include "ads/Data_Vip存储数据.h"
#include "framework/SavedSystem.h"

namespace ads {

// Membership opened once by a rewarded video; then every 7200 seconds of play a bundle
// of energy, spirit stones, pills and materials waits to be claimed in 窗口_Vip.
// The count stands still while a bundle waits and while the game is closed.
class Vip : public framework::SavedSystem<Vip, Data_Vip存储数据, "Vip数据"> {
 public:
  // The record; the window keeps a pointer to it.
  const Data_Vip存储数据& Vip数据() const { return _Data; }

  // Opens VIP through a video of the purpose vip; nothing when it is open already.
  void fun_广告购买();
  // Pays the bundle and starts the next count.
  void fun_领取奖励();
  // Starts the one-second count.
  void fun_Vip();

  static std::vector<Data_Vip数据> fun_默认奖励();

 protected:
  Data_Vip存储数据 savedRecord() const override { return _Data; }
  void restoreRecord(Data_Vip存储数据 record, bool /*stored*/) override {
    _Data = std::move(record);
  }
  Data_Vip存储数据 firstRunRecord() const override;
  void onStart() override { fun_Vip(); }

 private:
  void fun_计时();

  Data_Vip存储数据 _Data;
};

}  // namespace ads

// Its save and load are compiled once, in its .cpp.
extern template class framework::SavedSystem<ads::Vip, ads::Vip::SavedRecord, ads::Vip::kRecordKey>;
