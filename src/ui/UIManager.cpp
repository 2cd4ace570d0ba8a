#include "ui/UIManager.h"

#include "platform/engine/DebugLog.h"
#include "ui/bindings/MainBinder.h"

namespace gameui {

UIManager::UIManager() {
  ui::Root& root = ui::Root::current();
  root.setDefaultFont("Fonts/钉钉进步体");
  // The package has no click-sound item, so buttons use the front end's own sound.
  const auto sound = root.packages().findItem("ui://tvphx9qso8wyp");
  root.setButtonSound(sound.item ? "ui://tvphx9qso8wyp" : "");
  // Content scaling (1920 x 1080 fitted inside the window) is the root's own rule; a
  // portrait window would show the design too small to read.
  root.setModalLayerColor(ui::Color{0, 0, 0, 102});
  Main::MainBinder::BindAll();
  root.setPortraitNotice(LoadComponent("Main", "提示_横屏"));
}

UIManager& UIManager::Instance() {
  return ui::Root::current().attachment<UIManager>();
}

std::shared_ptr<ui::Component> UIManager::LoadComponent(const std::string& packageName,
                                                        const std::string& componentName) {
  auto& packages = ui::Root::current().packages();
  packages.load("ui/" + packageName);
  auto component =
      std::dynamic_pointer_cast<ui::Component>(packages.create(packageName, componentName));
  if (!component) {
    engine::log().error("UI package {} has no component {}", packageName, componentName);
    return nullptr;
  }
  component->setBatching(true);
  return component;
}

void UIManager::ClearPanel(bool isGC) {
  auto panels = std::move(panelDic);
  panelDic.clear();
  for (auto& [name, panel] : panels)
    panel->dispose();
  if (isGC) ui::Root::current().packages().unloadAll();
}

void UIManager::ClearWindow(bool isGC) {
  auto windows = std::move(windowDic);
  windowDic.clear();
  for (auto& [name, window] : windows)
    window->dispose();
  if (isGC) ui::Root::current().packages().unloadAll();
}

}  // namespace gameui
