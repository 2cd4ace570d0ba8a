#pragma once

#include <functional>
#include <map>
#include <string>

#include "ads/Data_广告数据.h"
#include "ads/Data_广告状态.h"
#include "framework/SavedSystem.h"
#include "progression/视频广告.h"

namespace ads {

class AdNetworkScript;

// Rewarded videos under daily quotas; the outcome reaches the caller in the update after
// the network glue reported it.
class 广告 : public framework::SavedSystem<广告, std::map<广告类型, Data_广告数据>, "广告数据">,
             public progression::视频广告 {
 public:
  static constexpr int k每日次数 = 10;  // views per purpose before the reset countdown
  static constexpr int k总次数上限 = 500;
  static constexpr int k刷新秒数 = 43200;  // 12 hours
  static constexpr int k失败提醒次数 = 6;  // failed loads before the one-minute notice
  static constexpr double k失败暂停秒数 = 60;
  static constexpr int k新局冷却总时间 = 100;  // stored only

  // The quotas per purpose.
  const std::map<广告类型, Data_广告数据>& 广告数据() const { return _Data; }
  // The network's last answer, taken by the next update.
  const Data_广告状态& 广告状态() const { return _广告状态; }
  // The minute after repeated load failures is running.
  bool fun_暂停中() const { return 临时逻辑; }

  void fun_观看广告(广告类型 类型, Action 广告播放成功 = {}, Action 广告播放失败 = {}) override;
  int fun_总次数(广告类型 类型) const override;
  // The glue's reports.
  void fun_播放成功();
  void fun_播放失败();

  // The glue names itself when it is made (and none when it goes).
  void fun_连接网络(AdNetworkScript* glue);

 protected:
  std::map<广告类型, Data_广告数据> savedRecord() const override;
  void restoreRecord(std::map<广告类型, Data_广告数据> record, bool stored) override;
  void repairRecord(std::map<广告类型, Data_广告数据>& stored) const override;
  std::map<广告类型, Data_广告数据> firstRunRecord() const override { return fun_新局数据(); }
  void onStart() override;
  void onUpdate() override;

 private:
  void fun_倒计时();

  std::map<广告类型, Data_广告数据> _Data;
  Action fun_广告播放成功;  // pending for the video under way
  Action fun_广告播放失败;
  bool 临时逻辑 = false;
  Data_广告状态 _广告状态;
  AdNetworkScript* _网络 = nullptr;
  static std::map<广告类型, Data_广告数据> fun_新局数据();
};

}  // namespace ads

// Its save and load are compiled once, in its .cpp.
extern template class framework::SavedSystem<ads::广告, ads::广告::SavedRecord,
                                             ads::广告::kRecordKey>;
