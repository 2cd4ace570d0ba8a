#include "progression/物品仓库.h"

#include "platform/engine/Runtime.h"

namespace progression {

物品仓库* 物品仓库::fun_当前() {
  engine::Runtime* runtime = engine::Runtime::currentOrNull();
  return runtime ? runtime->FindBehaviour<物品仓库>() : nullptr;
}

}  // namespace progression
