#include "platform/engine/GameObject.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

namespace engine {

GameObject::~GameObject() = default;

void GameObject::attach(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  Component& added = *component;
  components_.push_back(std::move(component));
  scene_->queueStart(added);
  added.Awake();
}

void GameObject::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // Timers, tweens and subscriptions bound to these components stop at once.
  for (auto& component : components_)
    component->lifetime_.reset();
}

}  // namespace engine
