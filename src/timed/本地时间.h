#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace timed {

// The device's clock and the fixed text the offline reward stores a time as:
// local date and time to the second, "2026/12/23 09:10:48".
class 本地时间 {
 public:
  using DateTime = std::chrono::system_clock::time_point;

  static DateTime fun_现在();
  static std::string fun_文本(DateTime time);
  // The time written by fun_文本; none for any other text (also an impossible date).
  static std::optional<DateTime> fun_解析(const std::string& text);
};

}  // namespace timed
