#include "app/LocalStandIns.h"

#include <memory>

#include "platform/ads/RewardedVideoNetwork.h"
#include "platform/engine/Settings.h"
#include "platform/gameplatform/GamePlatform.h"

namespace app {

namespace {

// The local platform's login fails when this setting is true (to try that path).
constexpr const char* kLoginFailsSetting = "platform.loginFails";

}  // namespace

engine::OutsideWorld localStandIns() {
  engine::OutsideWorld world;
  world.adNetwork = [](const engine::Settings& settings) -> std::unique_ptr<adnet::AdNetwork> {
    return std::make_unique<adnet::RewardedVideoNetwork>(&settings);
  };
  world.gamePlatform =
      [](const engine::Settings& settings) -> std::unique_ptr<gameplatform::Platform> {
    return std::make_unique<gameplatform::GamePlatform>(
        !settings.getBool(kLoginFailsSetting, false));
  };
  return world;
}

}  // namespace app
