#pragma once

#include <string>

#include "framework/SingletonComponent.h"

namespace timed {

// The spirit-gathering array: workers grow the three materials.
class 聚灵阵 : public framework::SingletonComponent<聚灵阵> {
 public:
  const std::string key = "聚灵阵数据";

  // More workers (the shop's ad offer gives 2); saved at once.
  void fun_获得工人(int num);

 protected:
  void Awake() override;
};

}  // namespace timed
