#include "shell/platformLogin.h"

#include <cassert>

#include "platform/engine/DebugLog.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Settings.h"
#include "platform/ui/Button.h"

namespace shell {

void platformLogin::Start() {
  const auto& settings = runtime().settings();
  const auto& makePlatform = runtime().outside().gamePlatform;
  assert(makePlatform && "the app gives every runtime that signs in its game platform");
  _platform = makePlatform(settings);
  _服务所在 = &runtime();
  _服务所在->addService(*_platform);
  if (clientID.empty()) clientID = settings.getString(kClientIdSetting);
  if (button) button->onClick.set([this] { 登入(); });

  engine::PreferenceStore* preferences = runtime().preferences();
  if (preferences && preferences->getInt(kAdultPreference, 0) == 1) {
    fun_显示开始按钮();
    return;  // verified on this device before: no platform call
  }
  _platform->initialize({clientID, settings.getString(kClientTokenSetting),
                         settings.getString(kServerSetting),
                         settings.getString(kRegionSetting, "cn")});
  fang();
}

platformLogin::~platformLogin() {
  fun_断开平台();
}

void platformLogin::OnDestroy() {
  fun_断开平台();
}

// Runs from both OnDestroy and the destructor; the reset makes the second call do nothing. The
// service is removed first, while the platform object still exists.
void platformLogin::fun_断开平台() {
  if (_platform && _服务所在) _服务所在->removeService(*_platform);
  _platform.reset();
}

void platformLogin::fang() {
  _kit.init({clientID, true, false},
            [this](int code, const std::string& errorMsg) { fun_认证结果(code, errorMsg); });
  // The stand-in kit asks through the start scene's dialog.
  _kit.setPrompt([this](const std::string&) {
    if (_认证框) _认证框->setVisible(true);
  });
}

void platformLogin::fun_认证结果(int code, const std::string& /*errorMsg*/) {
  engine::log().info("{}", code);
  // The dialog closes on any result, but only success goes on to store the pass.
  if (_认证框) _认证框->setVisible(false);
  if (code != gameplatform::AntiAddictionKit::kLoginSuccess) return;  // the login button stays
  fun_显示开始按钮();
  if (auto* preferences = runtime().preferences()) preferences->setInt(kAdultPreference, 1);
}

void platformLogin::登入() {
  dlAsync();
}

void platformLogin::dlAsync() {
  if (!_platform) return;
  _platform->loginAsync([this](std::optional<gameplatform::PlatformUser> user, std::string) {
    if (!user) return;  // silently: the login button can be tapped again
    engine::log().info("login success:{0}", user->objectId);
    const std::string& objectId = user->objectId;
    _kit.startup(objectId);
  });
}

void platformLogin::fun_显示开始按钮() {
  if (真的开始) 真的开始->setVisible(true);
  if (button) button->setVisible(false);
}

}  // namespace shell
