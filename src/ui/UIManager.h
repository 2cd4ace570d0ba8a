#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/TypeName.h"
#include "platform/ui/Component.h"
#include "platform/ui/Root.h"
#include "platform/ui/Window.h"

namespace gameui {

// The one place the game makes its screens through: loads packages, shows the
// full-screen panels and the windows, and keeps both in registries by class name so
// each is built once and reused. One manager per UI root (a restart gets a new one).
class UIManager {
 public:
  // Sets the toolkit's options and registers every binding class (MainBinder::BindAll).
  UIManager();
  UIManager(const UIManager&) = delete;
  UIManager& operator=(const UIManager&) = delete;

  // The current root's manager, made on first use.
  static UIManager& Instance();

  // Loads the package (folder "ui/<packageName>") if needed and builds the item.
  static std::shared_ptr<ui::Component> LoadComponent(const std::string& packageName,
                                                      const std::string& componentName);

  // The full-screen panel of binding class T: the registered one made visible, or a
  // new one added to the root, following its size.
  template <class T>
  T* ShowPanel(const std::string& packageName);
  // Shows the window of class T. IsDisposable: a new, unregistered window that destroys
  // itself once hidden (a registered one of the same class stays untouched).
  template <class T>
  T* ShowWindow(bool IsDisposable);
  // Hides (with its close animation) or, with isDispose, destroys and unregisters.
  template <class T>
  void HidePanel(bool isDispose);
  template <class T>
  void HideWindow(bool isDispose);
  // The registered object, or none when nothing of that name is registered or it is not a T.
  template <class T>
  T* GetPanel() const;
  template <class T>
  T* GetWindow() const;
  // Destroys every registered panel (window) and empties the registry; isGC also
  // unloads the packages.
  void ClearPanel(bool isGC);
  void ClearWindow(bool isGC);

  const std::map<std::string, std::shared_ptr<ui::Component>>& panels() const { return panelDic; }
  const std::map<std::string, std::shared_ptr<ui::Window>>& windows() const { return windowDic; }

 private:
  std::map<std::string, std::shared_ptr<ui::Component>> panelDic;
  std::map<std::string, std::shared_ptr<ui::Window>> windowDic;
};

template <class T>
T* UIManager::ShowPanel(const std::string& packageName) {
  const std::string& name = framework::TypeName<T>();
  if (const auto found = panelDic.find(name); found != panelDic.end()) {
    found->second->setVisible(true);
    return dynamic_cast<T*>(found->second.get());
  }
  auto panel = std::dynamic_pointer_cast<T>(LoadComponent(packageName, T::ItemName));
  if (!panel) return nullptr;
  panel->makeFullScreen();
  ui::Root::current().addChild(panel);
  panelDic[name] = panel;
  return panel.get();
}

template <class T>
T* UIManager::ShowWindow(bool IsDisposable) {
  const std::string& name = framework::TypeName<T>();
  const auto found = windowDic.find(name);
  if (found == windowDic.end() || IsDisposable) {
    auto window = std::make_shared<T>();
    window->setName(name);
    if (IsDisposable) {
      window->setDisposeAfterHide(true);
    } else {
      windowDic[name] = window;
    }
    window->show();
    return window.get();
  }
  found->second->show();
  return dynamic_cast<T*>(found->second.get());
}

template <class T>
void UIManager::HidePanel(bool isDispose) {
  const auto found = panelDic.find(framework::TypeName<T>());
  if (found == panelDic.end()) return;
  if (!isDispose) {
    found->second->setVisible(false);
    return;
  }
  found->second->dispose();
  panelDic.erase(found);
}

template <class T>
void UIManager::HideWindow(bool isDispose) {
  const auto found = windowDic.find(framework::TypeName<T>());
  if (found == windowDic.end()) return;
  if (!isDispose) {
    found->second->hide();
    return;
  }
  found->second->dispose();
  windowDic.erase(found);
}

template <class T>
T* UIManager::GetPanel() const {
  const auto found = panelDic.find(framework::TypeName<T>());
  return found == panelDic.end() ? nullptr : dynamic_cast<T*>(found->second.get());
}

template <class T>
T* UIManager::GetWindow() const {
  const auto found = windowDic.find(framework::TypeName<T>());
  return found == windowDic.end() ? nullptr : dynamic_cast<T*>(found->second.get());
}

}  // namespace gameui
