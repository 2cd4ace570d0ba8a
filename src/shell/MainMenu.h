#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Subscription.h"

namespace ui {
class Button;
class Component;
class Node;
}  // namespace ui

namespace shell {

// The start scene's menu: the start button fades the screen out and then loads the main
// scene in the background.
class MainMenu : public engine::Behaviour {
 public:
  static constexpr double kFadeSeconds = 1.0;

  std::string firstLevelName;
  ui::Button* button = nullptr;    // starts loading
  ui::Button* 开始按钮 = nullptr;  // hidden when loading begins
  std::map<std::string, bool> animator{{"fadein", false}, {"fadeout", false}};
  ui::Node* image = nullptr;              // the fade image
  std::shared_ptr<ui::Component> _panel;  // the start screen, taken off the root with the scene

  void 加载场景();
  void 异步加载场景();
  // Sets an animator parameter; "fadein" turned on fades the image in.
  void fun_设置动画参数(const std::string& name, bool value);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Subscription _淡入;
  engine::Subscription _加载;
};

}  // namespace shell
