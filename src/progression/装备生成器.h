#pragma once

#include "progression/Data_装备数据.h"

namespace progression {

// The forge as the systems that only price or grant a piece see it. The forge (combat)
// implements it; the scene's one is found by type, so a feature needs no include of another.
class 装备生成器 {
 public:
  // The scene's forge, or none in a scene without one.
  static 装备生成器* fun_当前();

  // A piece of the given level with a random type and a quality drawn by weight.
  virtual Data_装备数据 fun_随机获取一把装备(int 等级) = 0;

 protected:
  ~装备生成器() = default;
};

}  // namespace progression
