#include "progression/装备生成器.h"

#include "platform/engine/Runtime.h"

namespace progression {

装备生成器* 装备生成器::fun_当前() {
  engine::Runtime* runtime = engine::Runtime::currentOrNull();
  return runtime ? runtime->FindBehaviour<装备生成器>() : nullptr;
}

}  // namespace progression
