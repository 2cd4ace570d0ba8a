#pragma once

#include <string>

#include "combat/Data_套装数据.h"
#include "framework/SavedSystem.h"

namespace combat {

// The set: a fixed attribute bonus bought once by watching a rewarded video. Once
// bought it counts towards the player's final attributes and combat power.
class 套装 : public framework::SavedSystem<套装, Data_套装数据, "套装数据"> {
 public:
  // The record; the window keeps a pointer to it.
  const Data_套装数据& 套装数据() const { return _Data; }

  // Marks the set bought, hands its attributes to the player (replacing the player's
  // set attributes), redraws the combat power and saves both records.
  void fun_购买完成();

 protected:
  Data_套装数据 savedRecord() const override { return _Data; }
  void restoreRecord(Data_套装数据 record, bool /*stored*/) override { _Data = std::move(record); }
  Data_套装数据 firstRunRecord() const override;

 private:
  Data_套装数据 _Data;
};

}  // namespace combat

// Its save and load are compiled once, in its .cpp.
extern template class framework::SavedSystem<combat::套装, combat::套装::SavedRecord,
                                             combat::套装::kRecordKey>;
