#pragma once

#include <cstdint>

namespace combat {

// Where a forged attribute's base value is rolled: min included, max excluded.
struct 属性基础值范围 {
  std::int32_t min = 0;
  std::int32_t maxExclusive = 0;

  bool operator==(const 属性基础值范围&) const = default;
};

}  // namespace combat
