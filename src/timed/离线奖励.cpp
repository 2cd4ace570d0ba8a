#include "timed/离线奖励.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "combat/装备.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Settings.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpDate.h"
#include "progression/玩家.h"
#include "timed/窗口_离线奖励.h"
#include "ui/UIManager.h"

namespace timed {

void 离线奖励::onUpdate() {
  dealtime += runtime().deltaTime();
  if (dealtime <= kStoreEverySeconds) return;
  dateNow += std::chrono::duration_cast<TimeSpan>(std::chrono::duration<double>(dealtime));
  fun_记录时间();
  fun_存储数据();
  dealtime = 0;
}

std::string 离线奖励::GetNetDateTime() {
  const std::string url = engine::Runtime::current().settings().getString(kTimeServerSetting);
  std::string error;
  const auto response = url.empty()
                            ? std::nullopt
                            : http::HttpClient::get(url, http::HttpClient::kDefaultTimeout, &error);
  if (!response) {
    engine::log().info("network time unavailable ({}); using the device clock",
                       url.empty() ? "no time server set" : error);
    return 本地时间::fun_文本(本地时间::fun_现在());
  }
  return response->header("Date").value_or("");
}

std::optional<离线奖励::DateTime> 离线奖励::fun_解析时间(const std::string& text) {
  std::optional<std::chrono::sys_seconds> read = http::HttpDate::parse(text);
  if (!read) read = 本地时间::fun_解析(text);
  if (!read) {
    // A server without a readable "Date" header: the device knows the time best then.
    engine::log().warn("the time server's Date header is missing or unreadable: '{}'", text);
    read = std::chrono::floor<std::chrono::seconds>(本地时间::fun_现在());
  }
  const std::optional<DateTime> usable = 本地时间::fun_可计算(*read);
  if (!usable) {
    engine::log().warn("离线奖励: the time '{}' lies outside the years {}-{}; no offer this launch",
                       text, 本地时间::kFirstYear, 本地时间::kLastYear);
  }
  return usable;
}

离线奖励::TimeSpan 离线奖励::计算相差的日期(DateTime dateOffline, DateTime dateNow) {
  // A clock that went backwards gives a positive span as well.
  return dateNow >= dateOffline ? dateNow - dateOffline : dateOffline - dateNow;
}

double 离线奖励::获得奖励() const {
  const int level = progression::玩家::GetInstance()._玩家数据.等级.Value();
  const int lo = level / 2;
  auto& equipment = combat::装备::GetInstance();
  auto& random = runtime().random();
  double sum = 0;
  for (int i = 0; i < kPricedPieces; ++i) {
    const int pieceLevel = level - 1 >= lo ? random.Range(lo, level) : lo;
    sum += equipment.fun_随机获取一把装备(pieceLevel).出售价格;
  }
  return (1 + sum) / kPricedPieces;
}

void 离线奖励::是否展示离线奖励() {
  // Only forward: a clock set back, or time an earlier launch measured already, pays nothing.
  if (dateNow <= dateOffline) return;
  const TimeSpan span = 计算相差的日期(dateOffline, dateNow);
  const auto whole = std::chrono::duration_cast<std::chrono::seconds>(span).count();
  const int totalSecond = static_cast<int>(std::min<std::int64_t>(whole, INT_MAX));
  if (span <= kShortestAbsence) return;
  auto* window = ui::UIManager::Instance().ShowWindow<窗口_离线奖励>(false);
  const double amount = 获得奖励() * (totalSecond / kSecondsPerUnit);
  window->展示奖励(std::chrono::duration_cast<std::chrono::seconds>(span), amount);
}

void 离线奖励::fun_加载数据() {
  loadRecord();
}

void 离线奖励::restoreRecord(Data_离线奖励存储数据 record, bool stored) {
  // The launch's time first: the absence is measured against it.
  const std::optional<DateTime> launch = fun_解析时间(GetNetDateTime());
  _Data = std::move(record);
  std::optional<DateTime> offline;
  if (stored) {
    // An unreadable stored time counts as none: no offer on this launch.
    const auto read = 本地时间::fun_解析(_Data.离线时间);
    offline = read ? 本地时间::fun_可计算(*read) : std::nullopt;
    if (!offline) {
      engine::log().warn("离线奖励数据: unreadable 离线时间 '{}'; no offer this time",
                         _Data.离线时间);
    }
  }
  // Records from before the mark was kept have none: their play time serves.
  const auto mark = 本地时间::fun_解析(_Data.已付至);
  paidUpTo = mark ? 本地时间::fun_可计算(*mark).value_or(DateTime{}) : DateTime{};
  if (launch) {
    dateNow = *launch;
    dateOffline = offline ? std::max(*offline, paidUpTo) : dateNow;
  } else {
    // No offer; the play clock goes on from the last sound play time.
    dateNow = dateOffline = offline.value_or(本地时间::fun_现在());
  }
  fun_记录时间();
  fun_存储数据();
}

void 离线奖励::fun_记录时间() {
  _Data.离线时间 = 本地时间::fun_文本(dateNow);
  if (dateNow > paidUpTo) {
    paidUpTo = dateNow;
    _Data.已付至 = _Data.离线时间;
  }
}

void 离线奖励::fun_存储数据() const {
  markChanged();
}

}  // namespace timed
