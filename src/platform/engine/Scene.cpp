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
  // Start hooks may add components, whose Start then runs in this same pass.
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* component = pendingStart_[i];
    if (component->started_ || !component->isAlive()) continue;
    component->started_ = true;
    component->Start();
  }
  pendingStart_.clear();
}

void Scene::updateComponents() {
  if (updatingStale_) {
    updatingStale_ = false;
    updating_.clear();
    forEachLiveComponent([this](Component& component) {
      if (component.updates_) updating_.push_back(&component);
    });
  }
  // Components added meanwhile have not started: none would update in this pass anyway.
  for (std::size_t i = 0; i < updating_.size(); ++i) {
    Component& component = *updating_[i];
    if (component.gameObject().isDestroyed()) continue;
    if (!component.updates_) {
      updatingStale_ = true;
      continue;
    }
    if (component.started_) component.Update();
    if (!component.updates_) updatingStale_ = true;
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
    std::erase_if(pendingStart_, [&doomed](Component* component) {
      return std::any_of(doomed.begin(), doomed.end(),
                         [component](auto& o) { return &component->gameObject() == o.get(); });
    });
    for (auto& object : doomed) {
      for (auto& component : object->components_)
        component->OnDestroy();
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
