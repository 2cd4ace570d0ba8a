#include "progression/视频广告.h"

#include "platform/engine/Runtime.h"

namespace progression {

视频广告* 视频广告::fun_当前() {
  engine::Runtime* runtime = engine::Runtime::currentOrNull();
  return runtime ? runtime->FindBehaviour<视频广告>() : nullptr;
}

}  // namespace progression
