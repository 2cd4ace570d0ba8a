#pragma once

#include <cstdint>

namespace ads {

// The device's local date and time as the ad records store it: 100-nanosecond ticks
// since 1 January of year 1, local time. The date is the engine clock's, so ad
// countdowns follow the game's clock (the manual one headless and in tests).
class 广告时钟 {
 public:
  static constexpr std::int64_t k每秒刻度 = 10'000'000;
  // Ticks at 1970-01-01 00:00.
  static constexpr std::int64_t k纪元刻度 = 621'355'968'000'000'000;

  static std::int64_t fun_现在();
};

}  // namespace ads
