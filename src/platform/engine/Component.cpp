/*
 * Reaches the runtime through the object's scene, so runtime() needs an attached component, while
 * isAlive() answers false without one.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace engine {

Runtime& Component::runtime() const {
  return gameObject_->scene().runtime();
}

bool Component::isAlive() const {
  return gameObject_ && !gameObject_->isDestroyed();
}

}  // namespace engine
