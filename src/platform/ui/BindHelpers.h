/*
 * Fetches a child, controller or transition by its position in the owner and checks its name, and
 * for a child its type as well. A mismatch is logged and then stops a build that has asserts
 * enabled. With NDEBUG the lookup result is returned regardless, so a caller can receive null or
 * an object of another name.
 */
#pragma once

#include <cassert>
#include <string_view>

#include "platform/engine/DebugLog.h"
#include "platform/ui/Component.h"

namespace ui {

// Used by the generated bindings to take their fields by position. A mismatch means
// the package changed without new bindings, which the build prevents.
template <class T>
T* bindChild(Component& owner, int index, std::string_view name) {
  Node* child = owner.childAt(index);
  auto* typed = dynamic_cast<T*>(child);
  // dynamic_cast passes null on, so testing typed first also keeps child->name() from being called
  // on a null child.
  if (!typed || child->name() != name) {
    engine::log().error("binding of {}: child {} is not '{}' of the expected kind", owner.name(),
                        index, name);
    assert(false && "the package and its bindings disagree");
  }
  return typed;
}

inline Controller* bindController(Component& owner, int index, std::string_view name) {
  Controller* controller = owner.controllerAt(index);
  if (!controller || controller->name() != name) {
    engine::log().error("binding of {}: controller {} is not '{}'", owner.name(), index, name);
    assert(false && "the package and its bindings disagree");
  }
  return controller;
}

inline Transition* bindTransition(Component& owner, int index, std::string_view name) {
  Transition* transition = owner.transitionAt(index);
  if (!transition || transition->name() != name) {
    engine::log().error("binding of {}: transition {} is not '{}'", owner.name(), index, name);
    assert(false && "the package and its bindings disagree");
  }
  return transition;
}

}  // namespace ui
