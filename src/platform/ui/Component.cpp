/*
 * Owns an ordered list of children together with controllers and transitions, finds them by index
 * or name, sends hits to the children and adjusts them when its own size changes. Children are
 * shared, while their parent link is a plain pointer, so each path that adds or drops a child also
 * updates that link. Changes to the list end in childrenChanged and invalidate, after the list and
 * the links are consistent again.
 */
#include "platform/ui/Component.h"

#include <algorithm>
#include <cassert>

#include "platform/ui/Controller.h"
#include "platform/ui/Transition.h"

namespace ui {

Component::~Component() {
  // Others may still hold a child through its shared_ptr, and its parent pointer would otherwise
  // dangle.
  for (auto& child : children_)
    child->setParent(nullptr);
}

Node* Component::childAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

Node* Component::child(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name() == name) return c.get();
  }
  return nullptr;
}

int Component::childIndex(const Node* child) const {
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == child) return static_cast<int>(i);
  }
  return -1;
}

// The revision is raised before the hook runs, so an override of onChildrenChanged already sees
// the new value.
void Component::childrenChanged() {
  ++childrenRevision_;
  onChildrenChanged();
}

Node* Component::addChild(std::shared_ptr<Node> child) {
  // A child already in here is moved, not added, so the last position is one lower: with 4
  // children the end is 3, not 4.
  const int end = numChildren() - (child && child->parent() == this ? 1 : 0);
  return addChildAt(std::move(child), end);
}

Node* Component::addChildAt(std::shared_ptr<Node> child, int index) {
  assert(child && "adding no child");
  assert(child.get() != this && "a component cannot hold itself");
  Node* added = child.get();
  // Adding a child to its present parent only reorders it, without removing it and setting its
  // parent again.
  if (added->parent_ == this) {
    setChildIndex(added, index);
    return added;
  }
  // A node has one parent at a time, so it leaves the old one first. The shared_ptr parameter
  // keeps it alive in between.
  if (added->parent_) added->parent_->removeChild(added);
  index = std::clamp(index, 0, numChildren());
  children_.insert(children_.begin() + index, std::move(child));
  added->setParent(this);
  childrenChanged();
  invalidate();
  return added;
}

std::shared_ptr<Node> Component::removeChild(Node* child) {
  const int index = childIndex(child);
  if (index < 0) return nullptr;
  return removeChildAt(index);
}

std::shared_ptr<Node> Component::removeChildAt(int index) {
  if (index < 0 || index >= numChildren()) return nullptr;
  // The pointer is taken out before the erase, so the node lives on until the caller drops the
  // returned value.
  std::shared_ptr<Node> removed = std::move(children_[static_cast<std::size_t>(index)]);
  children_.erase(children_.begin() + index);
  removed->setParent(nullptr);
  childrenChanged();
  invalidate();
  return removed;
}

void Component::removeChildren() {
  if (children_.empty()) return;
  // The list is emptied before the parent links are cleared, and childrenChanged runs once for the
  // whole removal, not once per child.
  auto removed = std::move(children_);
  children_.clear();
  for (auto& child : removed)
    child->setParent(nullptr);
  childrenChanged();
  invalidate();
}

void Component::setChildIndex(Node* child, int index) {
  const int from = childIndex(child);
  if (from < 0) return;
  // The index counts positions in the finished list: moving A to 2 in A, B, C, D gives B, C, A, D.
  index = std::clamp(index, 0, numChildren() - 1);
  if (from == index) return;
  auto moved = std::move(children_[static_cast<std::size_t>(from)]);
  children_.erase(children_.begin() + from);
  children_.insert(children_.begin() + index, std::move(moved));
  childrenChanged();
  invalidate();
}

Controller* Component::controllerAt(int index) const {
  if (index < 0 || index >= static_cast<int>(controllers_.size())) return nullptr;
  return controllers_[static_cast<std::size_t>(index)].get();
}

Controller* Component::controller(std::string_view name) const {
  for (const auto& c : controllers_) {
    if (c->name() == name) return c.get();
  }
  return nullptr;
}

Controller& Component::addController(std::unique_ptr<Controller> controller) {
  // The vector holds pointers, so references and pointers to a controller stay valid when later
  // additions make it grow.
  controllers_.push_back(std::move(controller));
  return *controllers_.back();
}

Transition* Component::transitionAt(int index) const {
  if (index < 0 || index >= static_cast<int>(transitions_.size())) return nullptr;
  return transitions_[static_cast<std::size_t>(index)].get();
}

Transition* Component::transition(std::string_view name) const {
  for (const auto& t : transitions_) {
    if (t->name() == name) return t.get();
  }
  return nullptr;
}

Transition& Component::addTransition(std::shared_ptr<Transition> transition) {
  transitions_.push_back(std::move(transition));
  return *transitions_.back();
}

void Component::setClip(bool clip) {
  if (clip == clip_) return;
  clip_ = clip;
  invalidate();
}

void Component::applyLook(const Look& look) {
  Node::applyLook(look);
  if (look.opaque) setOpaque(*look.opaque);
  if (look.clip) setClip(*look.clip);
}

// Returns the topmost node under the point, given in this component's own coordinates. An
// invisible or untouchable component rejects the hit for its children too.
Node* Component::hitTest(Point local) {
  if (!isVisible() || !touchable()) return nullptr;
  const bool inside = Rect{0, 0, width(), height()}.contains(local);
  // Without clipping, children that reach outside the box can still be hit, so a point outside
  // ends the search only when clipping is on.
  if (clipsChildren() && !inside) return nullptr;
  const Point offset = childOffset();
  // With a childOffset of (0, -200), a point at (10, 50) becomes (10, 250) among the children.
  const Point content{local.x - offset.x, local.y - offset.y};
  // Drawing goes from first to last, so the search runs backwards to meet the child on top first.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    Node& c = **it;
    if (Node* hit = c.hitTest(c.localTransform().inverse(content))) return hit;
  }
  return opaque_ && inside ? this : nullptr;
}

void Component::onSizeChanged(Size old) {
  // Anchors work on the change in size: growing from 800 to 1000 wide moves a Center child by 100
  // and a Right child by 200, and widens a Stretch child by 200.
  const float dw = width() - old.width, dh = height() - old.height;
  for (auto& child : children_) {
    const Anchor a = child->anchor();
    Point p = child->position();
    Size s = child->size();
    switch (a.h) {
      case HAnchor::Left:
        break;
      case HAnchor::Center:
        p.x += dw / 2;
        break;
      case HAnchor::Right:
        p.x += dw;
        break;
      case HAnchor::Stretch:
        s.width += dw;
        break;
    }
    switch (a.v) {
      case VAnchor::Top:
        break;
      case VAnchor::Middle:
        p.y += dh / 2;
        break;
      case VAnchor::Bottom:
        p.y += dh;
        break;
      case VAnchor::Stretch:
        s.height += dh;
        break;
    }
    child->setPosition(p);
    child->setSize(s);
  }
}

void Component::onMeasurerChanged() {
  for (auto& child : children_)
    child->onMeasurerChanged();
}

void Component::onDispose() {
  for (auto& t : transitions_)
    t->stop(false, false);
}

}  // namespace ui
