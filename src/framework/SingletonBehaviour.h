#pragma once

#include <cassert>

#include "framework/TypeName.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace framework {

// Base of every game system: exactly one per scene, reached from anywhere by
// its type. An instance whose object has been destroyed counts as absent, so
// a new scene (a restart, a test) gets fresh systems.
//
// The engine's hooks are taken here: a system writes onAwake, onStart, onUpdate
// and onFocusChanged, which run on the registered instance only. A duplicate
// removes its object at creation and does nothing else before it goes.
template <class T>
class SingletonBehaviour : public engine::Behaviour {
 public:
  static T& GetInstance() {
    if (T* present = registered()) return *present;
    auto& runtime = engine::Runtime::current();
    if (T* found = runtime.FindBehaviour<T>()) {
      // Found before its own creation hook ran: it becomes the instance now.
      adopt(*found);
      return *found;
    }
    auto& object = runtime.activeScene().CreateGameObject(TypeName<T>());
    T& created = object.template AddBehaviour<T>();
    assert(registered() == &created && "the creation hook registers the first instance");
    return created;
  }

  // True while this behaviour is the registered instance (a duplicate is not).
  bool isInstance() const { return registered() == this; }

 protected:
  virtual void onAwake() {}  // no other system's record may be used yet
  virtual void onStart() {}
  virtual void onUpdate() { updateDoesNothing(); }
  virtual void onFocusChanged(bool /*hasFocus*/) {}

 private:
  // A saved system loads its record before onAwake and saves it after a focus loss.
  virtual void loadAtCreation() {}
  virtual void saveAtFocusLoss() {}

  void Awake() final {
    T* present = registered();
    if (!present) {
      adopt(static_cast<T&>(*this));
    } else if (present != this) {
      gameObject().Destroy();  // a duplicate removes its whole object
      return;
    }
    loadAtCreation();
    onAwake();
  }
  void Start() final {
    if (isInstance()) onStart();
  }
  void Update() final {
    if (isInstance()) onUpdate();
  }
  void OnApplicationFocus(bool hasFocus) final {
    if (!isInstance()) return;
    onFocusChanged(hasFocus);
    if (!hasFocus) saveAtFocusLoss();
  }

  static T* registered() { return instanceLifetime_.expired() ? nullptr : instance_; }
  static void adopt(T& behaviour) {
    instance_ = &behaviour;
    instanceLifetime_ = behaviour.lifetime();
  }

  static inline T* instance_ = nullptr;
  static inline engine::LifetimeToken instanceLifetime_;
};

}  // namespace framework
