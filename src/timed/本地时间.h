#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace timed {

// The device's clock and the fixed text the offline reward stores a time as: local date and
// time to the second with the zone's offset from UTC, "2026/12/23 09:10:48 +08:00", so a
// change of zone moves no stored time. Text without an offset (local time, as stored before
// the zone was kept) still reads, in the device's zone.
class 本地时间 {
 public:
  using DateTime = std::chrono::system_clock::time_point;
  // The years whose times are measured: any two of them lie far closer together than the
  // clock's nanoseconds reach, so no span between them overflows.
  static constexpr int kFirstYear = 2000;
  static constexpr int kLastYear = 2199;

  static DateTime fun_现在();
  static std::string fun_文本(DateTime time);
  // The time written by fun_文本 or in the form without an offset; none for any other text
  // (also an impossible date). Seconds hold every four-digit year.
  static std::optional<std::chrono::sys_seconds> fun_解析(const std::string& text);
  // The instant on the clock when it lies within kFirstYear to kLastYear, else none.
  static std::optional<DateTime> fun_可计算(std::chrono::sys_seconds time);
};

}  // namespace timed
