#pragma once

#include <memory>

#include "platform/engine/Subscription.h"

namespace engine {

class GameObject;
class Runtime;

// Behaviour attached to a game object. The runtime calls the hooks: Awake when
// the behaviour is added, Start before its first frame (after every Awake of
// its scene), Update every frame, OnApplicationFocus on focus changes and
// OnDestroy when its object is removed at the end of a frame.
class Behaviour {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;
  virtual ~Behaviour() = default;

  GameObject& gameObject() const { return *gameObject_; }
  Runtime& runtime() const;
  // False once the object has been asked to go away, even before it is removed.
  bool isAlive() const;
  // Expires when the object is destroyed; bind timers and subscriptions to it.
  LifetimeToken lifetime() const { return lifetime_; }

 protected:
  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() { updateDoesNothing(); }
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnDestroy() {}
  // Said by an Update that does nothing: it is not called again (most behaviours have
  // none, and a fast-forward runs hundreds of thousands of frames).
  void updateDoesNothing() { updates_ = false; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class Runtime;

  GameObject* gameObject_ = nullptr;
  std::shared_ptr<const void> lifetime_ = std::make_shared<int>(0);
  bool started_ = false;
  bool updates_ = true;
};

}  // namespace engine
