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

  // The first live behaviour of type T, in creation order.
  template <class T>
  T* FindBehaviour() const {
    for (const auto& object : objects_) {
      if (object->isDestroyed()) continue;
      if (auto* found = object->GetBehaviour<T>()) return found;
    }
    return nullptr;
  }

  GameObject* FindObject(const std::string& name) const;
  // Behaviours made since the last frame wait for their start hook at the next one.
  bool hasPendingStarts() const { return !pendingStart_.empty(); }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

 private:
  friend class GameObject;
  friend class Runtime;

  void queueStart(Behaviour& behaviour) {
    pendingStart_.push_back(&behaviour);
    updatingStale_ = true;
  }
  // Update of every started behaviour that has one, in creation order. Those that may
  // update are listed once, not looked for among all behaviours every frame.
  void updateBehaviours();
  // Runs Start of every behaviour added since the last call, in the order added.
  void runPendingStarts();
  void forEachLiveBehaviour(const auto& visit) const {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      GameObject& object = *objects_[i];
      for (std::size_t c = 0; c < object.behaviours_.size() && !object.isDestroyed(); ++c) {
        visit(*object.behaviours_[c]);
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
  std::vector<Behaviour*> pendingStart_;
  std::vector<Behaviour*> updating_;
  bool updatingStale_ = true;  // objects or behaviours came, went or stopped updating
};

}  // namespace engine
