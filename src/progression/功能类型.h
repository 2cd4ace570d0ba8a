#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/EnumNames.h"

namespace progression {

// The nine features gated behind player levels.
XIANTU_ENUM(功能类型, 洞府, 副本, 精怪, 灵药园, 商城, 挂机, 抽奖, 炼丹, 自动除妖);

// Orders feature keys as the enumeration does; names that are no feature come after, by bytes.
struct 功能名称顺序 {
  bool operator()(std::string_view a, std::string_view b) const {
    const std::optional<功能类型> fa = framework::enumFromName<功能类型>(a);
    const std::optional<功能类型> fb = framework::enumFromName<功能类型>(b);
    if (fa && fb) return *fa < *fb;
    if (fa || fb) return fa.has_value();
    return a < b;
  }
};

}  // namespace progression
