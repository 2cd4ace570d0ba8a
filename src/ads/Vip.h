#pragma once

#include <string>

#include "ads/Data_Vip存储数据.h"
#include "framework/SingletonComponent.h"

namespace ads {

// Membership opened once by a rewarded video; then every 7200 seconds of play a bundle
// of energy, spirit stones, pills and materials waits to be claimed in 窗口_Vip.
// The count stands still while a bundle waits and while the game is closed.
class Vip : public framework::SingletonComponent<Vip> {
 public:
  Data_Vip存储数据 _Data;
  const std::string saveKey = "Vip数据";

  // Opens VIP through a video of the purpose vip; nothing when it is open already.
  void fun_广告购买();
  // Pays the bundle and starts the next count.
  void fun_领取奖励();
  // Starts the one-second count.
  void fun_Vip();

  void fun_加载数据();
  void fun_存储数据();

  static std::vector<Data_Vip数据> fun_默认奖励();

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  void fun_计时();
};

}  // namespace ads
