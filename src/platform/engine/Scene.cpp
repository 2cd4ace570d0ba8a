#include "platform/engine/Scene.h"

#include <algorithm>

namespace engine {

Scene::~Scene() {
  // Objects still here when the scene goes (a runtime shutting down) are destroyed too.
  for (auto& object : objects_)
    object->Destroy();
  removeDestroyed();
}

GameObject& Scene::CreateGameObject(std::string name) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  return *objects_.back();
}

GameObject* Scene::FindObject(const std::string& name) const {
  for (const auto& object : objects_) {
    if (!object->isDestroyed() && object->name() == name) return object.get();
  }
  return nullptr;
}

void Scene::runPendingStarts() {
  // Start hooks may add behaviours, whose Start then runs in this same pass.
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    Behaviour* behaviour = pendingStart_[i];
    if (behaviour->started_ || !behaviour->isAlive()) continue;
    behaviour->started_ = true;
    behaviour->Start();
  }
  pendingStart_.clear();
}

void Scene::updateBehaviours() {
  if (updatingStale_) {
    updatingStale_ = false;
    updating_.clear();
    forEachLiveBehaviour([this](Behaviour& behaviour) {
      if (behaviour.updates_) updating_.push_back(&behaviour);
    });
  }
  // Behaviours added meanwhile have not started: none would update in this pass anyway.
  for (std::size_t i = 0; i < updating_.size(); ++i) {
    Behaviour& behaviour = *updating_[i];
    if (behaviour.gameObject().isDestroyed()) continue;
    if (!behaviour.updates_) {
      updatingStale_ = true;
      continue;
    }
    if (behaviour.started_) behaviour.Update();
    if (!behaviour.updates_) updatingStale_ = true;
  }
}

void Scene::removeDestroyed() {
  // OnDestroy hooks may destroy further objects; repeat until none is left.
  while (std::any_of(objects_.begin(), objects_.end(), [](auto& o) { return o->isDestroyed(); })) {
    std::vector<std::unique_ptr<GameObject>> doomed;
    std::vector<std::unique_ptr<GameObject>> kept;
    for (auto& object : objects_) {
      (object->isDestroyed() ? doomed : kept).push_back(std::move(object));
    }
    objects_ = std::move(kept);
    updatingStale_ = true;
    std::erase_if(pendingStart_, [&doomed](Behaviour* behaviour) {
      return std::any_of(doomed.begin(), doomed.end(),
                         [behaviour](auto& o) { return &behaviour->gameObject() == o.get(); });
    });
    for (auto& object : doomed) {
      for (auto& behaviour : object->behaviours_)
        behaviour->OnDestroy();
    }
  }
}

void Scene::handOverPersistent(Scene& next) {
  std::vector<std::unique_ptr<GameObject>> kept;
  for (auto& object : objects_) {
    if (object->isPersistent() && !object->isDestroyed()) {
      object->scene_ = &next;
      next.objects_.push_back(std::move(object));
    } else {
      kept.push_back(std::move(object));
    }
  }
  objects_ = std::move(kept);
  updatingStale_ = next.updatingStale_ = true;
}

}  // namespace engine
