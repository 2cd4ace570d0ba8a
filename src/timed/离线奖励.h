#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "framework/SavedSystem.h"
#include "timed/Data_离线奖励存储数据.h"
#include "timed/本地时间.h"

namespace timed {

// Pays spirit stones for the time between two runs. The launch takes the time from a web
// server's "Date" header (the device clock when the server cannot be reached), measures it
// against the play time the previous run stored and, past 30 seconds, offers the reward in
// 窗口_离线奖励. While the game runs the stored play time follows every 5 seconds.
class 离线奖励 : public framework::SavedSystem<离线奖励, Data_离线奖励存储数据, "离线奖励数据"> {
 public:
  using DateTime = 本地时间::DateTime;
  using TimeSpan = std::chrono::system_clock::duration;

  using Data_离线奖励存储数据 = timed::Data_离线奖励存储数据;

  static constexpr const char* kTimeServerSetting = "timeServer";
  static constexpr std::chrono::seconds kShortestAbsence{30};
  static constexpr int kSecondsPerUnit = 5;
  static constexpr double kStoreEverySeconds = 5;
  static constexpr int kPricedPieces = 20;

  Data_离线奖励存储数据 _Data;
  DateTime dateNow{};      // the play clock: taken at launch, advanced while playing
  DateTime dateOffline{};  // where this launch's absence starts: the stored play time, or
                           // the mark 已付至 when that lies later
  DateTime paidUpTo{};     // the mark 已付至: the latest time ever measured up to
  double dealtime = 0;     // seconds played since the play clock last moved

  // The server's "Date" header as it came ("" when it has none), or the device's time as
  // 本地时间 text when the request fails. Waits at most 3 seconds.
  static std::string GetNetDateTime();
  // The instant of GetNetDateTime's text; a missing or unreadable header gives the device's
  // time. None, logged, for a time outside the years 本地时间 measures.
  static std::optional<DateTime> fun_解析时间(const std::string& text);
  static TimeSpan 计算相差的日期(DateTime dateOffline, DateTime dateNow);
  // The value of one 5-second unit away: the average sale price of 20 pieces around the
  // player's level (plus one, so a level without prices still pays a little).
  double 获得奖励() const;
  // Opens the offer when the launch lies more than 30 seconds after dateOffline.
  void 是否展示离线奖励();
  void fun_加载数据();
  void fun_存储数据() const;

 protected:
  Data_离线奖励存储数据 savedRecord() const override { return _Data; }
  // The play clock into the record: the play time, and the mark when it moved past it.
  void fun_记录时间();
  void restoreRecord(Data_离线奖励存储数据 record, bool stored) override;
  void onStart() override { 是否展示离线奖励(); }
  void onUpdate() override;
};

}  // namespace timed
