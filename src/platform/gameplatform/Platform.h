#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/engine/Service.h"

namespace gameplatform {

struct PlatformConfig {
  std::string clientId;
  std::string clientToken;
  std::string serverUrl;
  std::string region;  // "cn": mainland China
};

// The signed-in account: its object id and its fields ("nickname", "avatar").
struct PlatformUser {
  std::string objectId;
  std::map<std::string, std::string> fields;
};

// The game platform as the game talks to it: initialisation and the asynchronous account
// login, whose result reaches its caller from poll(), between frames on the main thread.
// The app chooses which platform a build signs in with (engine::OutsideWorld).
class Platform : public engine::Service {
 public:
  using LoginDone = std::function<void(std::optional<PlatformUser> user, std::string error)>;

  virtual void initialize(const PlatformConfig& config) = 0;
  virtual bool initialized() const = 0;
  // Fails (on a later poll) unless initialised with a client id.
  virtual void loginAsync(LoginDone done) = 0;
};

}  // namespace gameplatform
