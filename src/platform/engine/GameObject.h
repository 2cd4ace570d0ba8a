#pragma once

#include <cassert>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace engine {

class Scene;

class GameObject {
 public:
  GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  Scene& scene() const { return *scene_; }

  // Adds a behaviour and runs its Awake at once; Start follows before its first frame.
  template <class T, class... Args>
  T& AddBehaviour(Args&&... args) {
    assert(!destroyed_ && "adding a behaviour to an object that is going away");
    auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *behaviour;
    attach(std::move(behaviour));
    return added;
  }

  template <class T>
  T* GetBehaviour() const {
    for (const auto& behaviour : behaviours_) {
      if (auto* found = dynamic_cast<T*>(behaviour.get())) return found;
    }
    return nullptr;
  }

  // Deferred: the object counts as gone at once and is removed at the end of the frame.
  void Destroy();
  bool isDestroyed() const { return destroyed_; }

  // Kept when another scene replaces this one.
  void DontDestroyOnLoad() { persistent_ = true; }
  bool isPersistent() const { return persistent_; }

  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

 private:
  friend class Scene;
  friend class Runtime;
  void attach(std::unique_ptr<Behaviour> behaviour);

  Scene* scene_;
  std::string name_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  bool destroyed_ = false;
  bool persistent_ = false;
};

}  // namespace engine
