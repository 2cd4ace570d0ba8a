#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/Controller.h"
#include "platform/ui/Node.h"
#include "platform/ui/Transition.h"

namespace ui {

// A node with children, controllers (pages) and transitions (named animations).
// Children are drawn in order, the last on top.
class Component : public Node {
 public:
  Component() : Node(NodeKind::Component) {}
  ~Component() override;

  const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
  int numChildren() const { return static_cast<int>(children_.size()); }
  Node* childAt(int index) const;
  // The first child of that name, or none.
  Node* child(std::string_view name) const;
  int childIndex(const Node* child) const;  // -1 when not a child
  // Differs from an earlier value once a child came, went, moved or was renamed: what
  // child(name) found then may not be what it finds now.
  std::uint64_t childrenRevision() const { return childrenRevision_; }

  Node* addChild(std::shared_ptr<Node> child);
  virtual Node* addChildAt(std::shared_ptr<Node> child, int index);
  std::shared_ptr<Node> removeChild(Node* child);
  std::shared_ptr<Node> removeChildAt(int index);
  void removeChildren();
  void setChildIndex(Node* child, int index);

  const std::vector<std::unique_ptr<Controller>>& controllers() const { return controllers_; }
  Controller* controllerAt(int index) const;
  Controller* controller(std::string_view name) const;
  Controller& addController(std::unique_ptr<Controller> controller);

  const std::vector<std::shared_ptr<Transition>>& transitions() const { return transitions_; }
  Transition* transitionAt(int index) const;
  Transition* transition(std::string_view name) const;
  Transition& addTransition(std::shared_ptr<Transition> transition);

  // Taps on parts without a child stop here instead of falling through.
  bool opaque() const { return opaque_; }
  void setOpaque(bool opaque) { opaque_ = opaque; }
  // Children are drawn and hit only inside the component's box (lists always clip).
  virtual bool clipsChildren() const { return clip_; }
  void setClip(bool clip);
  // Where the children's coordinates start inside the box (a list's scroll position, negated).
  virtual Point childOffset() const { return {0, 0}; }
  // Draw-call batching is the renderer's business; kept as a switch for the game's calls.
  void setBatching(bool on) { batching_ = on; }
  bool batching() const { return batching_; }

  void applyLook(const Look& look) override;
  Node* hitTest(Point local) override;
  void onMeasurerChanged() override;

 protected:
  explicit Component(NodeKind kind) : Node(kind) {}
  void onSizeChanged(Size old) override;
  void onDispose() override;
  // After children were added, removed or reordered.
  virtual void onChildrenChanged() {}

 private:
  friend class Node;  // a child's new name changes what child(name) finds
  void childrenChanged();

  std::vector<std::shared_ptr<Node>> children_;
  std::uint64_t childrenRevision_ = 0;
  std::vector<std::unique_ptr<Controller>> controllers_;
  std::vector<std::shared_ptr<Transition>> transitions_;
  bool opaque_ = false;
  bool clip_ = false;
  bool batching_ = false;
};

}  // namespace ui
