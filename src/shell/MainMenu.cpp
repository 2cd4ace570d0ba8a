#include "shell/MainMenu.h"

#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Component.h"

namespace shell {

// The scene sets the fields once the behaviour exists, so the click is wired at scene start.
void MainMenu::Start() {
  if (button) button->onClick.set([this] { 加载场景(); });
}

void MainMenu::OnDestroy() {
  _淡入.dispose();
  _加载.dispose();
  if (_panel && _panel->parent()) _panel->parent()->removeChild(_panel.get());
}

void MainMenu::加载场景() {
  异步加载场景();
}

void MainMenu::异步加载场景() {
  if (开始按钮) 开始按钮->setVisible(false);
  if (image) image->setVisible(true);
  fun_设置动画参数("fadein", true);
  fun_设置动画参数("fadeout", false);
  // The engine swaps the scenes once the main one is built.
  _加载 = runtime().scheduler().after(
      kFadeSeconds, [this] { runtime().loadScene(firstLevelName); }, lifetime());
}

void MainMenu::fun_设置动画参数(const std::string& name, bool value) {
  animator[name] = value;
  if (name != "fadein" || !value || !image) return;
  ui::Node* fade = image;
  _淡入 = runtime().tweens().start(
      0, 1, kFadeSeconds, [fade](double alpha) { fade->setAlpha(static_cast<float>(alpha)); });
}

}  // namespace shell
