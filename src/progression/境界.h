#pragma once

#include <string>

namespace progression {

// "练气一阶" for level 1 up to "仙人九阶" for 99: eleven realms of nine stages. Levels
// outside are clamped.
std::string fun_获取对应等级文本(int level);

// The last level with a title of its own: past it the road has no realm to break through to.
inline constexpr int k最高境界等级 = 99;

}  // namespace progression
