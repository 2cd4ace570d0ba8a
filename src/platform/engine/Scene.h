#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"

namespace engine {

class Runtime;

class Scene {
 public:
  Scene(Runtime& runtime, std::string name) : runtime_(&runtime), name_(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  Runtime& runtime() const { return *runtime_; }

  GameObject& CreateGameObject(std::string name);

  // The first live component of type T, in creation order.
  template <class T>
  T* FindComponent() const {
    for (const auto& object : objects_) {
      if (object->isDestroyed()) continue;
      if (auto* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  GameObject* FindObject(const std::string& name) const;
  // Components made since the last frame wait for their start hook at the next one.
  bool hasPendingStarts() const { return !pendingStart_.empty(); }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

 private:
  friend class GameObject;
  friend class Runtime;

  void queueStart(Component& component) {
    pendingStart_.push_back(&component);
    updatingStale_ = true;
  }
  // Update of every started component that has one, in creation order. Those that may
  // update are listed once, not looked for among all components every frame.
  void updateComponents();
  // Runs Start of every component added since the last call, in the order added.
  void runPendingStarts();
  void forEachLiveComponent(const auto& visit) const {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      GameObject& object = *objects_[i];
      for (std::size_t c = 0; c < object.components_.size() && !object.isDestroyed(); ++c) {
        visit(*object.components_[c]);
      }
    }
  }
  // Removes destroyed objects, running their OnDestroy hooks.
  void removeDestroyed();
  // Moves persistent objects into another scene (a scene load).
  void handOverPersistent(Scene& next);

  Runtime* runtime_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> updating_;
  bool updatingStale_ = true;  // objects or components came, went or stopped updating
};

}  // namespace engine
