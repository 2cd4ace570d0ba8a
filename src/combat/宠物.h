#pragma once

#include <string>

#include "combat/Data_宠物数据.h"
#include "framework/Price.h"
#include "framework/SavedSystem.h"
#include "progression/属性类型.h"

namespace combat {

// The pet: unlocked once and levelled for spirit stones. Its attributes grow linearly
// with its level and count towards the player's final attributes and combat power.
class 宠物 : public framework::SavedSystem<宠物, Data_宠物数据, "宠物数据"> {
 public:
  static constexpr int k最高等级 = 999;

  // The record; the window keeps a pointer to it.
  const Data_宠物数据& 宠物数据() const { return _Data; }

  // What the pet window's button came to.
  enum class 升级结果 { 完成, 最高等级, 灵石不足 };
  // Unlocks a locked pet or levels up an unlocked one for spirit stones, hands the
  // attributes to the player and marks both records changed. Short of stones or at the
  // highest level nothing changes.
  升级结果 fun_升级解锁();

  // What one level gives of an attribute; the pet has L times that at level L.
  static int fun_每级属性(progression::属性类型 type);
  // The next level's price: level × 升级基础灵石 × (level / 2 + 1).
  framework::Price fun_获取升级价格() const;
  // The attribute values of the current level, into the existing entries; marks the record.
  void fun_重新获取数据();
  // Hands the attributes to the player (replacing the player's pet attributes) and
  // redraws the combat power.
  void fun_交给玩家() const;

 protected:
  Data_宠物数据 savedRecord() const override { return _Data; }
  void restoreRecord(Data_宠物数据 record, bool /*stored*/) override { _Data = std::move(record); }
  Data_宠物数据 firstRunRecord() const override;

 private:
  Data_宠物数据 _Data;
};

}  // namespace combat

// Its save and load are compiled once, in its .cpp.
extern template class framework::SavedSystem<combat::宠物, combat::宠物::SavedRecord,
                                             combat::宠物::kRecordKey>;
