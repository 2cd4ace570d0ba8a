#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/SavedSystem.h"
#include "timed/Data_离线奖励存储数据.h"
#include "timed/本地时间.h"

namespace engine {
class Runtime;
}
namespace http {
class HttpRequester;
}

namespace timed {

// Pays spirit stones for the time between two runs. The launch asks a web server for the
// time (its "Date" header; the device clock when the server cannot be reached), measures it
// against the play time the previous run stored and, past 30 seconds, offers the reward in
// 窗口_离线奖励. The question never holds up the launch: the main screen shows at once and
// the offer opens in the frame the answer (or the time-out) arrives. While the game runs
// the stored play time follows every 5 seconds.
class 离线奖励 : public framework::SavedSystem<离线奖励, Data_离线奖励存储数据, "离线奖励数据"> {
 public:
  using DateTime = 本地时间::DateTime;
  using TimeSpan = std::chrono::system_clock::duration;

  using Data_离线奖励存储数据 = timed::Data_离线奖励存储数据;

  static constexpr const char* kTimeServerSetting = "timeServer";
  // Milliseconds the time server has to answer (the test of a silent server shortens it).
  static constexpr const char* kTimeoutSetting = "timeServerTimeoutMs";
  static constexpr std::chrono::milliseconds kDefaultTimeout{3000};
  static constexpr std::chrono::seconds kShortestAbsence{30};
  static constexpr int kSecondsPerUnit = 5;
  static constexpr double kStoreEverySeconds = 5;
  static constexpr int kPricedPieces = 20;

  const Data_离线奖励存储数据& 数据() const { return fun_写明时间(); }
  DateTime dateNow{};      // the play clock: taken at launch, advanced while playing
  DateTime dateOffline{};  // where this launch's absence starts: the stored play time, or
                           // the mark 已付至 when that lies later
  DateTime paidUpTo{};     // the mark 已付至: the latest time ever measured up to
  double dealtime = 0;     // seconds played since the play clock last moved

  // Asks for the time; `回调` gets, in a later frame, the server's "Date" header as it came
  // ("" when it has none), or the device's time as 本地时间 text when the request fails
  // (at most 3 seconds later).
  void GetNetDateTime(std::function<void(const std::string&)> 回调);
  // The launch's time has arrived: the play clock runs and the absence is measured.
  bool fun_已取得时间() const { return _已取得时间; }
  // The instant of GetNetDateTime's text; a missing or unreadable header gives the device's
  // time. None, logged, for a time outside the years 本地时间 measures.
  static std::optional<DateTime> fun_解析时间(const std::string& text);
  static TimeSpan 计算相差的日期(DateTime dateOffline, DateTime dateNow);
  // The value of one 5-second unit away: the average sale price of 20 pieces around the
  // player's level (plus one, so a level without prices still pays a little).
  double 获得奖励() const;
  // Opens the offer when the launch lies more than 30 seconds after dateOffline.
  void 是否展示离线奖励();
  // Pays an accepted offer: its spirit stones, and its time away into the statistics.
  void fun_领取奖励(double 灵石, std::chrono::seconds 离线时间);

  离线奖励();
  ~离线奖励() override;

 protected:
  Data_离线奖励存储数据 savedRecord() const override { return fun_写明时间(); }
  void restoreRecord(Data_离线奖励存储数据 record, bool stored) override;
  // Asks for the launch's time (the load before it only reads the record).
  void onAwake() override;
  void onUpdate() override;
  // The play clock into the record: the play time, and the mark when it moved past it.
  void fun_记录时间();
  void OnDestroy() override;

 private:
  void fun_收到网络时间(const std::string& text);
  void fun_断开网络();

  // The record; the play clock's text in it is written when the record is read or saved,
  // not at every move of the clock (a fast-forward moves it thousands of times a save).
  const Data_离线奖励存储数据& fun_写明时间() const;
  mutable Data_离线奖励存储数据 _Data;
  mutable std::optional<DateTime> _未写的离线时间;
  mutable std::optional<DateTime> _未写的已付至;
  bool _已取得时间 = false;
  std::optional<DateTime> _存储时间;           // the play time the record holds, when readable
  std::unique_ptr<http::HttpRequester> _网络;  // the one the app chose
  engine::Runtime* _服务所在 = nullptr;        // the runtime that polls _网络
};

}  // namespace timed

// Its save and load are compiled once, in its .cpp.
extern template class framework::SavedSystem<timed::离线奖励, timed::离线奖励::SavedRecord,
                                             timed::离线奖励::kRecordKey>;
