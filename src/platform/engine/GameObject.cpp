#include "platform/engine/GameObject.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

namespace engine {

GameObject::~GameObject() = default;

void GameObject::attach(std::unique_ptr<Behaviour> behaviour) {
  behaviour->gameObject_ = this;
  Behaviour& added = *behaviour;
  behaviours_.push_back(std::move(behaviour));
  scene_->queueStart(added);
  added.Awake();
}

void GameObject::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // Timers, tweens and subscriptions bound to these behaviours stop at once.
  for (auto& behaviour : behaviours_)
    behaviour->lifetime_.reset();
}

}  // namespace engine
