#pragma once

#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/gameplatform/AntiAddictionKit.h"
#include "platform/gameplatform/Platform.h"

namespace ui {
class Button;
class Node;
}  // namespace ui

namespace engine {
class Runtime;
}

namespace shell {

// Signs the player in with the game platform and runs its real-name age verification.
// A device whose player passed it remembers so (the preference "成年人") and later starts
// skip the login.
class platformLogin : public engine::Behaviour {
 public:
  static constexpr const char* kAdultPreference = "成年人";
  static constexpr const char* kClientIdSetting = "platform.clientId";
  static constexpr const char* kClientTokenSetting = "platform.clientToken";
  static constexpr const char* kServerSetting = "platform.server";
  static constexpr const char* kRegionSetting = "platform.region";

  std::string clientID;
  bool usePlatformLogin = true;    // kept; nothing reads it
  std::string userIdentifier;      // kept; nothing reads it
  ui::Button* button = nullptr;    // the login button
  ui::Button* 真的开始 = nullptr;  // lets the player start, revealed after verification
  ui::Node* _认证框 = nullptr;     // the verification kit's dialog

  void fang();
  void 登入();
  void dlAsync();
  void fun_认证结果(int code, const std::string& errorMsg);

  gameplatform::Platform& platform() { return *_platform; }

  ~platformLogin() override;
  gameplatform::AntiAddictionKit& kit() { return _kit; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void fun_显示开始按钮();
  void fun_断开平台();

  // The one the app chose, an engine service: login results continue between frames, on
  // the main thread.
  std::unique_ptr<gameplatform::Platform> _platform;
  engine::Runtime* _服务所在 = nullptr;
  gameplatform::AntiAddictionKit _kit;
};

}  // namespace shell
