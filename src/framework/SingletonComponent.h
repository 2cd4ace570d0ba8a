#pragma once

#include <cassert>

#include "framework/TypeName.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace framework {

// Base of every game system: exactly one per scene, reached from anywhere by
// its type. An instance whose object has been destroyed counts as absent, so
// a new scene (a restart, a test) gets fresh systems.
template <class T>
class SingletonComponent : public engine::Component {
 public:
  // When true, the instance's object survives scene loads. No system sets it.
  static inline bool shouldPersist = false;

  static T& GetInstance() {
    if (T* present = registered()) return *present;
    auto& runtime = engine::Runtime::current();
    if (T* found = runtime.FindComponent<T>()) {
      // Found before its own creation hook ran: it becomes the instance now.
      adopt(*found);
      return *found;
    }
    auto& object = runtime.activeScene().CreateGameObject(TypeName<T>());
    T& created = object.template AddComponent<T>();
    assert(registered() == &created && "a system's Awake must call SingletonComponent::Awake");
    if (shouldPersist) object.DontDestroyOnLoad();
    return created;
  }

  // True while this component is the registered instance (a duplicate is not).
  bool isInstance() const { return registered() == this; }

 protected:
  // Systems that override it call this first, then load their record when isInstance().
  void Awake() override {
    T* present = registered();
    if (!present) {
      adopt(static_cast<T&>(*this));
      if (shouldPersist) gameObject().DontDestroyOnLoad();
    } else if (present != this) {
      gameObject().Destroy();  // a duplicate removes its whole object
    }
  }

 private:
  static T* registered() { return instanceLifetime_.expired() ? nullptr : instance_; }
  static void adopt(T& component) {
    instance_ = &component;
    instanceLifetime_ = component.lifetime();
  }

  static inline T* instance_ = nullptr;
  static inline engine::LifetimeToken instanceLifetime_;
};

}  // namespace framework
