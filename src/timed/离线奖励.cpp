#include "timed/离线奖励.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdint>
#include <utility>

#include "framework/SavedSystemStorage.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Settings.h"
#include "platform/http/HttpDate.h"
#include "platform/http/HttpRequester.h"
#include "progression/玩家.h"
#include "progression/统计.h"
#include "progression/装备生成器.h"
#include "progression/货币.h"
#include "timed/窗口_离线奖励.h"
#include "ui/UIManager.h"

namespace timed {

离线奖励::离线奖励() = default;

离线奖励::~离线奖励() {
  fun_断开网络();
}

void 离线奖励::OnDestroy() {
  fun_断开网络();
}

void 离线奖励::fun_断开网络() {
  if (_网络 && _服务所在) _服务所在->removeService(*_网络);
  _网络.reset();
}

void 离线奖励::onUpdate() {
  if (!_已取得时间) return;  // the play clock starts with the launch's time
  dealtime += runtime().deltaTime();
  if (dealtime <= kStoreEverySeconds) return;
  dateNow += std::chrono::duration_cast<TimeSpan>(std::chrono::duration<double>(dealtime));
  fun_记录时间();
  markChanged();
  dealtime = 0;
}

void 离线奖励::GetNetDateTime(std::function<void(const std::string&)> 回调) {
  const auto& settings = runtime().settings();
  const std::string url = settings.getString(kTimeServerSetting);
  const auto timeout = std::chrono::milliseconds(static_cast<std::int64_t>(
      settings.getNumber(kTimeoutSetting, static_cast<double>(kDefaultTimeout.count()))));
  if (!_网络) {
    const auto& makeRequester = runtime().outside().httpRequester;
    assert(makeRequester && "the app gives every runtime that pays offline rewards its HTTP");
    _网络 = makeRequester();
    _服务所在 = &runtime();
    _服务所在->addService(*_网络);
  }
  _网络->get(url, timeout,
             [url, 回调 = std::move(回调)](std::optional<http::HttpResponse> response,
                                           const std::string& error) {
               if (!response) {
                 engine::log().info("network time unavailable ({}); using the device clock",
                                    url.empty() ? "no time server set" : error);
                 回调(本地时间::fun_文本(本地时间::fun_现在()));
                 return;
               }
               回调(response->header("Date").value_or(""));
             });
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
  const int level = progression::玩家::GetInstance().玩家数据().等级.Value();
  const int lo = level / 2;
  progression::装备生成器* forge = progression::装备生成器::fun_当前();
  assert(forge && "the offline reward is priced only in a scene with the forge");
  auto& random = runtime().random();
  double sum = 0;
  for (int i = 0; i < kPricedPieces; ++i) {
    const int pieceLevel = level - 1 >= lo ? random.Range(lo, level) : lo;
    sum += forge->fun_随机获取一把装备(pieceLevel).出售价格;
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
  auto* window = gameui::UIManager::Instance().ShowWindow<窗口_离线奖励>(false);
  const double amount = 获得奖励() * (totalSecond / kSecondsPerUnit);
  window->展示奖励(std::chrono::duration_cast<std::chrono::seconds>(span), amount);
}

void 离线奖励::restoreRecord(Data_离线奖励存储数据 record, bool stored) {
  _Data = std::move(record);
  _未写的离线时间.reset();
  _未写的已付至.reset();
  _存储时间.reset();
  if (stored) {
    // An unreadable stored time counts as none: no offer on this launch.
    const auto read = 本地时间::fun_解析(_Data.离线时间);
    _存储时间 = read ? 本地时间::fun_可计算(*read) : std::nullopt;
    if (!_存储时间) {
      engine::log().warn("离线奖励数据: unreadable 离线时间 '{}'; no offer this time",
                         _Data.离线时间);
    }
  }
  // Records from before the mark was kept have none: their play time serves.
  const auto mark = 本地时间::fun_解析(_Data.已付至);
  paidUpTo = mark ? 本地时间::fun_可计算(*mark).value_or(DateTime{}) : DateTime{};
}

void 离线奖励::onAwake() {
  // The absence is measured when the launch's time arrives; until then the record keeps
  // the time the previous run stored.
  _已取得时间 = false;
  GetNetDateTime([this, lifetime = lifetime()](const std::string& text) {
    if (!lifetime.expired()) fun_收到网络时间(text);
  });
}

void 离线奖励::fun_收到网络时间(const std::string& text) {
  if (const std::optional<DateTime> launch = fun_解析时间(text)) {
    dateNow = *launch;
    dateOffline = _存储时间 ? std::max(*_存储时间, paidUpTo) : dateNow;
  } else {
    // No offer; the play clock goes on from the last sound play time.
    dateNow = dateOffline = _存储时间.value_or(本地时间::fun_现在());
  }
  fun_记录时间();
  markChanged();
  dealtime = 0;
  _已取得时间 = true;
  是否展示离线奖励();
}

void 离线奖励::fun_记录时间() {
  _未写的离线时间 = dateNow;
  if (dateNow > paidUpTo) {
    paidUpTo = dateNow;
    _未写的已付至 = dateNow;
  }
}

const 离线奖励::Data_离线奖励存储数据& 离线奖励::fun_写明时间() const {
  if (_未写的离线时间) _Data.离线时间 = 本地时间::fun_文本(*std::exchange(_未写的离线时间, {}));
  if (_未写的已付至) _Data.已付至 = 本地时间::fun_文本(*std::exchange(_未写的已付至, {}));
  return _Data;
}

void 离线奖励::fun_领取奖励(double 灵石, std::chrono::seconds 离线时间) {
  progression::货币::GetInstance().fun_增减货币(progression::货币类型::灵石, 灵石);
  progression::统计::GetInstance().fun_记录(progression::统计类型::离线时间,
                                            static_cast<double>(离线时间.count()));
}

}  // namespace timed

// The record's save and load, compiled once for this system.
template class framework::SavedSystem<timed::离线奖励, timed::离线奖励::SavedRecord,
                                      timed::离线奖励::kRecordKey>;
