#pragma once

#include <string>

namespace progression {

// "练气一阶" for level 1 up to "仙人九阶" for 99: eleven realms of nine stages. Levels
// outside are clamped.
std::string fun_获取对应等级文本(int level);

}  // namespace progression
