#include "ads/广告时钟.h"

#include <chrono>
#include <ctime>

#include "platform/engine/Runtime.h"

namespace ads {

namespace {

// Seconds the local zone is ahead of UTC now (daylight saving included).
std::int64_t localOffsetSeconds(std::time_t now) {
  std::tm utc = *std::gmtime(&now);
  utc.tm_isdst = -1;  // let mktime decide, as it would for a local date
  const std::time_t utcReadAsLocal = std::mktime(&utc);
  return static_cast<std::int64_t>(now - utcReadAsLocal);
}

}  // namespace

std::int64_t 广告时钟::fun_现在() {
  using namespace std::chrono;
  // The engine's clock knows the date: headless runs and tests move it with the game.
  const auto now = engine::Runtime::current().clock().wallTime();
  const std::int64_t ticks = duration_cast<microseconds>(now.time_since_epoch()).count() * 10;
  return k纪元刻度 + ticks + localOffsetSeconds(system_clock::to_time_t(now)) * k每秒刻度;
}

}  // namespace ads
