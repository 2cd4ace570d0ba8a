#pragma once

#include <chrono>
#include <string>

#include "framework/RecordFields.h"
#include "framework/SingletonComponent.h"
#include "timed/本地时间.h"

namespace timed {

// Pays spirit stones for the time between two runs. The launch takes the time from a web
// server's "Date" header (the device clock when the server cannot be reached), measures it
// against the play time the previous run stored and, past 30 seconds, offers the reward in
// 窗口_离线奖励. While the game runs the stored play time follows every 5 seconds.
class 离线奖励 : public framework::SingletonComponent<离线奖励> {
 public:
  using DateTime = 本地时间::DateTime;
  using TimeSpan = std::chrono::system_clock::duration;

  // Saved under "离线奖励数据": the play time as 本地时间 text.
  struct Data_离线奖励存储数据 {
    std::string 离线时间;

    XIANTU_RECORD_FIELDS(离线时间);
  };

  static constexpr const char* kTimeServerSetting = "timeServer";
  static constexpr std::chrono::seconds kShortestAbsence{30};
  static constexpr int kSecondsPerUnit = 5;
  static constexpr double kStoreEverySeconds = 5;
  static constexpr int kPricedPieces = 20;

  Data_离线奖励存储数据 _Data;
  const std::string key = "离线奖励数据";
  DateTime dateNow{};      // the play clock: taken at launch, advanced while playing
  DateTime dateOffline{};  // the play time the previous run stored
  double dealtime = 0;     // seconds played since the play clock last moved

  // The server's "Date" header as it came ("" when it has none), or the device's time as
  // 本地时间 text when the request fails. Waits at most 3 seconds.
  static std::string GetNetDateTime();
  // The instant of GetNetDateTime's text; a missing or unreadable header gives the device's time.
  static DateTime fun_解析时间(const std::string& text);
  static TimeSpan 计算相差的日期(DateTime dateOffline, DateTime dateNow);
  // The value of one 5-second unit away: the average sale price of 20 pieces around the
  // player's level (plus one, so a level without prices still pays a little).
  double 获得奖励() const;
  // Opens the offer when more than 30 seconds lie between the two times.
  void 是否展示离线奖励();
  void fun_加载数据();
  void fun_存储数据() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
};

}  // namespace timed
