#pragma once

#include <functional>
#include <memory>

namespace adnet {
class AdNetwork;
}
namespace gameplatform {
class Platform;
}
namespace http {
class HttpRequester;
}

namespace engine {

class SaveArchive;
class Settings;

// The outside world a game talks to, chosen by the app: the desktop and the headless run
// make the native services, a port makes its own, and the game's folders stay the same.
// The game asks for each service where it needs it and owns what it is given (it adds it
// to the runtime's polled services and removes it before dropping it). The clock is the
// runtime's (RuntimeServices::clock).
struct OutsideWorld {
  // The settings a service reads (fill and failures of a stand-in, say) are the game's.
  std::function<std::unique_ptr<adnet::AdNetwork>(const Settings& settings)> adNetwork;
  std::function<std::unique_ptr<http::HttpRequester>()> httpRequester;
  std::function<std::unique_ptr<gameplatform::Platform>(const Settings& settings)> gamePlatform;
  // The save section's archive where files reach the player another way than by a path (a
  // page's download and file picker), around the game's own; empty: the game's own.
  std::function<std::unique_ptr<SaveArchive>(SaveArchive& kept)> saveArchive;
};

}  // namespace engine
