#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <string>
#include <string_view>

#include "framework/EnumNames.h"

namespace progression {

// The six grades of equipment, from the commonest to the rarest.
XIANTU_ENUM(装备品质, 凡阶, 黄阶, 玄阶, 地阶, 天阶, 神阶);

// What each grade brings: its weight in the forge's draw and the colour that tints its pieces.
struct 装备品质信息 {
  int 权重;
  std::string_view 颜色;
};

inline constexpr std::array<装备品质信息, 6> k装备品质信息 = {{
    {150, "#1e67a5"},  // 凡阶
    {80, "#c08359"},   // 黄阶
    {50, "#117655"},   // 玄阶
    {30, "#662ba5"},   // 地阶
    {10, "#187a99"},   // 天阶
    {5, "#c74424"},    // 神阶
}};
static_assert(k装备品质信息.size() == framework::enumCount<装备品质>(),
              "every quality needs its weight and colour");

constexpr const 装备品质信息& fun_品质信息(装备品质 品质) {
  const auto index = static_cast<std::size_t>(品质);
  assert(index < k装备品质信息.size() && "a quality outside the six grades");
  return k装备品质信息[index < k装备品质信息.size() ? index : 0];
}

// Relative weight of the quality when a piece is forged.
constexpr int fun_品质权重(装备品质 品质) {
  return fun_品质信息(品质).权重;
}

// "#rrggbb", the tint of the piece's background.
constexpr std::string_view fun_品质颜色(装备品质 品质) {
  return fun_品质信息(品质).颜色;
}

// The quality frame image in the UI package, "ui://Main/" + the quality's name.
inline std::string fun_品质边框(装备品质 品质) {
  return "ui://Main/" + framework::enumName(品质);
}

// The multiplier a quality puts on every attribute: 1 for 凡阶 up to 6 for 神阶.
constexpr int fun_品质倍率(装备品质 品质) {
  return static_cast<int>(品质) + 1;
}

}  // namespace progression
