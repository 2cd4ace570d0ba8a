#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/engine/DebugLog.h"

namespace framework {

// A 64-bit result kept to what an int holds: sums and products of stored numbers saturate
// rather than wrap.
inline int saturateToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// For repairRecord: brings a stored number back into [lowest, highest], the range the game
// itself produces, and logs the change. True when it changed.
template <class Number>
bool keepStoredInRange(Number& value, Number lowest, Number highest, std::string_view record,
                       std::string_view field) {
  const Number kept = std::clamp(value, lowest, highest);
  if (kept == value) return false;
  engine::log().warn("{}: field {} holds {}; kept to {}", record, field, value, kept);
  value = kept;
  return true;
}

}  // namespace framework
