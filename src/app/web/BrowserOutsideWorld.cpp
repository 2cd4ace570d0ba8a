#include "app/web/BrowserOutsideWorld.h"

#include <memory>

#include "app/LocalStandIns.h"
#include "app/web/BrowserSaveArchive.h"
#include "platform/web/FetchHttpRequester.h"

namespace app {

engine::OutsideWorld browserOutsideWorld() {
  engine::OutsideWorld world = localStandIns();
  world.httpRequester = []() -> std::unique_ptr<http::HttpRequester> {
    return std::make_unique<http::FetchHttpRequester>();
  };
  world.saveArchive = [](engine::SaveArchive& kept) -> std::unique_ptr<engine::SaveArchive> {
    return std::make_unique<BrowserSaveArchive>(kept);
  };
  return world;
}

}  // namespace app
