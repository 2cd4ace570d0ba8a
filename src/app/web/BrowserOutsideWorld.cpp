#include "app/web/BrowserOutsideWorld.h"

#include <memory>

#include "app/LocalStandIns.h"
#include "platform/web/FetchHttpRequester.h"

namespace app {

engine::OutsideWorld browserOutsideWorld() {
  engine::OutsideWorld world = localStandIns();
  world.httpRequester = []() -> std::unique_ptr<http::HttpRequester> {
    return std::make_unique<http::FetchHttpRequester>();
  };
  return world;
}

}  // namespace app
