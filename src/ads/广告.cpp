#include "ads/广告.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <utility>

#include "ads/AdNetworkScript.h"
#include "ads/本地时钟.h"
#include "framework/SavedSystemStorage.h"
#include "framework/StoredRange.h"
#include "ui/InformationBox.h"
#include "ui/日志.h"

namespace ads {

void 广告::onStart() {
  runtime().scheduler().interval(
      1.0, [this](std::int64_t) { fun_倒计时(); }, lifetime());
}

std::map<广告类型, Data_广告数据> 广告::fun_新局数据() {
  std::map<广告类型, Data_广告数据> fresh;
  for (const 广告类型 类型 : framework::enumValues<广告类型>()) {
    Data_广告数据 record;
    record.类型 = 类型;
    record.冷却总时间 = k新局冷却总时间;
    fresh[类型] = record;
  }
  return fresh;
}

void 广告::restoreRecord(std::map<广告类型, Data_广告数据> record, bool stored) {
  _Data = std::move(record);
  if (!stored) return;
  // Purposes added since the record was saved start from nothing.
  for (const 广告类型 类型 : framework::enumValues<广告类型>()) {
    if (!_Data.contains(类型)) _Data[类型].类型 = 类型;
  }

  // The countdown runs while the game is closed too. A clock set back lengthens it.
  const std::int64_t now = 本地时钟::fun_现在();
  for (auto& [类型, record] : _Data) {
    if (record.当前时间 <= 0) continue;
    const double elapsed =
        static_cast<double>(now - record.存储时间戳) / static_cast<double>(本地时钟::k每秒刻度);
    const double whole = std::trunc(elapsed);
    const double limited = std::clamp(whole, static_cast<double>(std::numeric_limits<int>::min()),
                                      static_cast<double>(std::numeric_limits<int>::max()));
    const std::int64_t left =
        static_cast<std::int64_t>(record.当前时间) - static_cast<std::int64_t>(limited);
    if (left <= 0) {
      record.当前时间 = 0;
      record.今日次数 = 0;
    } else {
      record.当前时间 =
          static_cast<int>(std::min<std::int64_t>(left, std::numeric_limits<int>::max()));
    }
  }
}

void 广告::repairRecord(std::map<广告类型, Data_广告数据>& stored) const {
  // Counts stay within what the quota lets a player reach; a purpose is the key it is stored
  // under.
  for (auto& [类型, record] : stored) {
    const std::string at = fmt::format("[{}].", framework::enumName(类型));
    framework::keepStoredInRange(record.今日次数, 0, k每日次数, kSaveKey, at + "今日次数");
    framework::keepStoredInRange(record.总次数, 0, k总次数上限, kSaveKey, at + "总次数");
    framework::keepStoredInRange(record.当前时间, 0, k刷新秒数, kSaveKey, at + "当前时间");
    record.类型 = 类型;
  }
}

std::map<广告类型, Data_广告数据> 广告::savedRecord() const {
  // Stamped with the time of writing: the countdown goes on from there while the game is closed.
  std::map<广告类型, Data_广告数据> stamped = _Data;
  const std::int64_t now = 本地时钟::fun_现在();
  for (auto& [类型, record] : stamped)
    record.存储时间戳 = now;
  return stamped;
}

void 广告::fun_观看广告(广告类型 类型, Action 广告播放成功, Action 广告播放失败) {
  Data_广告数据& record = _Data[类型];
  if (record.今日次数 >= k每日次数) {
    // The countdown starts with the first request refused, not with the tenth view.
    if (record.当前时间 <= 0) {
      record.当前时间 = k刷新秒数;
      markChanged();
    }
    gameui::InformationBox::Show(
        fmt::format("今日观看次数已达上限!，{0}秒后可刷新", record.当前时间));
    return;
  }
  fun_广告播放成功 = [this, 类型, 成功 = std::move(广告播放成功)] {
    Data_广告数据& watched = _Data[类型];
    watched.今日次数 += 1;
    watched.总次数 = std::min(watched.总次数 + 1, k总次数上限);
    markChanged();  // the view is counted in the same commit as what it grants
    if (成功) 成功();
  };
  fun_广告播放失败 = std::move(广告播放失败);
  _广告状态.状态 = 0;
  _广告状态.是否成功 = false;
  AdNetworkScript::GetInstance().ShowRewardAD();
}

int 广告::fun_总次数(广告类型 类型) const {
  const auto record = _Data.find(类型);
  return record == _Data.end() ? 0 : record->second.总次数;
}

void 广告::fun_连接网络(AdNetworkScript* glue) {
  _网络 = glue;
}

void 广告::fun_播放成功() {
  assert(_网络 && "reports come only from the glue, which connects itself first");
  _网络->fun_下发激励();
  _广告状态.是否成功 = true;
  _广告状态.状态 = 1;
}

void 广告::fun_播放失败() {
  assert(_网络 && "reports come only from the glue, which connects itself first");
  if (_网络->激励已下发()) return;  // a close after the reward is no failure
  _广告状态.是否成功 = false;
  _广告状态.状态 = 1;
}

void 广告::onUpdate() {
  // Cleared before the action runs: a report the action causes waits for the next frame.
  if (std::exchange(_广告状态.状态, 0) == 1) {
    if (_广告状态.是否成功) {
      // Cleared before it runs: the action may ask for the next video.
      if (Action success = std::exchange(fun_广告播放成功, nullptr)) success();
    } else {
      if (Action failure = std::exchange(fun_广告播放失败, nullptr)) failure();
      gameui::日志::GetInstance().fun_添加日志("加载广告中!多点几次就有了");
    }
  }

  // Without the glue (a scene with no ad network) there are no failed loads to watch.
  if (_网络 && _网络->加载失败次数() >= k失败提醒次数 && !临时逻辑) {
    gameui::日志::GetInstance().fun_添加日志("加载广告失败多次 ，1分钟后重试!");
    临时逻辑 = true;
    runtime().scheduler().after(
        k失败暂停秒数,
        [this] {
          if (_网络) _网络->fun_清零加载失败次数();
          临时逻辑 = false;
        },
        lifetime());
  }
}

void 广告::fun_倒计时() {
  for (auto& [类型, record] : _Data) {
    if (record.当前时间 <= 0) continue;
    record.当前时间 -= 1;
    if (record.当前时间 == 0) record.今日次数 = 0;
  }
}

}  // namespace ads

// The record's save and load, compiled once for this system.
template class framework::SavedSystem<ads::广告, ads::广告::SavedRecord, ads::广告::kRecordKey>;
