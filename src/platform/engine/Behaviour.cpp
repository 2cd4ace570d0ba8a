#include "platform/engine/Behaviour.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace engine {

Runtime& Behaviour::runtime() const {
  return gameObject_->scene().runtime();
}

bool Behaviour::isAlive() const {
  return gameObject_ && !gameObject_->isDestroyed();
}

}  // namespace engine
