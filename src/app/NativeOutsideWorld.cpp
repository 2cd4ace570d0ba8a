#include "app/NativeOutsideWorld.h"

#include <memory>

#include "app/LocalStandIns.h"
#include "platform/http/HttpRequests.h"

namespace app {

engine::OutsideWorld nativeOutsideWorld() {
  engine::OutsideWorld world = localStandIns();
  world.httpRequester = []() -> std::unique_ptr<http::HttpRequester> {
    return std::make_unique<http::HttpRequests>();
  };
  return world;
}

}  // namespace app
