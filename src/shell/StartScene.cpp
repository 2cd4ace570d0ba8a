#include "shell/StartScene.h"

#include <cassert>

#include "platform/engine/Scene.h"
#include "platform/gameplatform/AntiAddictionKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Component.h"
#include "platform/ui/Root.h"
#include "shell/GameScenes.h"
#include "shell/MainMenu.h"
#include "shell/platformLogin.h"
#include "ui/UIManager.h"

namespace shell {

namespace {

// Finds a child by name and requires it to have type T; renaming it in the UI package trips the
// assert.
template <class T = ui::Node>
T* part(ui::Component& parent, const char* name) {
  ui::Node* node = parent.child(name);
  assert(node && node->as<T>() && "the package item 开始场景 lost a part of the start screen");
  return node->as<T>();
}

}  // namespace

void StartScene::build(engine::Scene& scene) {
  auto panel = gameui::UIManager::LoadComponent("Main", "开始场景");
  panel->makeFullScreen();
  ui::Root::current().addChild(panel);
  auto* dialog = part<ui::Component>(*panel, "实名认证");

  auto& objects = scene.CreateGameObject("Start");
  auto& login = objects.AddBehaviour<platformLogin>();
  login.button = part<ui::Button>(*panel, "btn_登录");
  login.真的开始 = part<ui::Button>(*panel, "btn_开始");
  login._认证框 = dialog;
  auto* kitOwner = &login;
  part<ui::Button>(*dialog, "btn_已成年")->onClick.set([kitOwner] {
    kitOwner->kit().answer(gameplatform::AntiAddictionKit::kLoginSuccess);
  });
  part<ui::Button>(*dialog, "btn_未成年")->onClick.set([kitOwner] {
    kitOwner->kit().answer(gameplatform::AntiAddictionKit::kAgeLimit);
  });

  auto& menu = objects.AddBehaviour<MainMenu>();
  menu.firstLevelName = kMainScene;
  menu.button = login.真的开始;  // the start button revealed by the login leads to loading
  menu.开始按钮 = login.真的开始;
  menu.image = part(*panel, "渐变");
  menu._panel = panel;
}

}  // namespace shell
