#include "progression/境界.h"

#include <algorithm>
#include <array>

namespace progression {

std::string fun_获取对应等级文本(int level) {
  static constexpr std::array<const char*, 11> kRealms = {
      "练气", "筑基", "金丹", "元婴", "出窍", "分神", "合体", "大乘", "渡劫", "飞升", "仙人"};
  static constexpr std::array<const char*, 9> kStages = {"一阶", "二阶", "三阶", "四阶", "五阶",
                                                         "六阶", "七阶", "八阶", "九阶"};
  const int clamped = std::clamp(level, 1, k最高境界等级);
  return std::string(kRealms[(clamped - 1) / 9]) + kStages[(clamped - 1) % 9];
}

}  // namespace progression
