#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Anchor.h"
#include "platform/ui/Binding.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Look.h"
#include "platform/ui/NodeKind.h"

namespace ui {

class Component;
class Controller;
class Root;
class Window;

// A controller's hold on one child: on which pages it is visible, and how it looks
// on some pages (the other pages show its own look).
struct Gear {
  Controller* controller = nullptr;
  std::optional<std::vector<int>> visibleOn;
  std::map<int, Look> looks;
  Look base;  // the child's own values of every field some page overrides
};

// A node of the retained UI tree. Nodes are always held by shared_ptr (the factory
// makes them); a component owns its children. Every visual change bumps the
// current root's revision, so the renderer redraws only after a change, and the
// drawn revision of the node and of every node holding it, so a renderer can keep
// what a subtree without changes drew.
class Node : public std::enable_shared_from_this<Node> {
 public:
  explicit Node(NodeKind kind) : kind_(kind) {}
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  virtual ~Node();

  NodeKind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  void setName(std::string name);
  // The package item this node was made from ("ui://xhsma3ve..."); empty for plain children.
  const std::string& resourceUrl() const { return resourceUrl_; }
  void setResourceUrl(std::string url) { resourceUrl_ = std::move(url); }

  Component* parent() const { return parent_; }
  // Differs from the last one seen whenever this node or one below it drew differently
  // (a fresh node never has one an earlier node had).
  std::uint64_t drawnRevision() const { return drawnRevision_; }
  // The root this node is shown under, or none while it is off screen (pooled, hidden window).
  Root* root() const;
  bool onStage() const { return root() != nullptr; }

  // Geometry, in the parent's design pixels; (x, y) is the top-left corner.
  float x() const { return position_.x; }
  float y() const { return position_.y; }
  Point position() const { return position_; }
  void setPosition(Point position);
  void setXY(float x, float y) { setPosition({x, y}); }
  float width() const { return size_.width; }
  float height() const { return size_.height; }
  Size size() const { return size_; }
  virtual void setSize(Size size);
  void setSize(float width, float height) { setSize(Size{width, height}); }
  // The size of the package item or child as built, before any resize.
  Size initialSize() const { return initialSize_; }
  Point pivot() const { return pivot_; }
  void setPivot(Point pivot);
  float scaleX() const { return scale_.x; }
  float scaleY() const { return scale_.y; }
  void setScale(float scaleX, float scaleY);

  float alpha() const { return alpha_; }
  void setAlpha(float alpha);
  // Own flag; isVisible() also counts the controller pages that hide it.
  bool visible() const { return visible_; }
  void setVisible(bool visible);
  bool isVisible() const { return visible_ && gearVisible_; }
  // Grey is a look only: a greyed node still receives taps.
  bool grayed() const { return grayed_; }
  void setGrayed(bool grayed);
  bool touchable() const { return touchable_; }
  void setTouchable(bool touchable);
  // Disabled = greyed and untouchable.
  bool enabled() const { return !grayed_ && touchable_; }
  void setEnabled(bool enabled);

  Anchor anchor() const { return anchor_; }
  void setAnchor(Anchor anchor) { anchor_ = anchor; }
  // Takes the root's size and follows it from now on.
  void makeFullScreen();

  // Local coordinates to the parent's content coordinates (scale about the pivot).
  Transform localTransform() const;
  // Local coordinates to the root's design pixels (parents' scroll offsets included).
  Transform globalTransform() const;
  Point localToGlobal(Point local) const { return globalTransform().apply(local); }
  Rect globalRect() const { return globalTransform().apply(Rect{0, 0, size_.width, size_.height}); }

  // The text a node shows: a text field's text, a button's or label's title; the icon of
  // a button or label, a loader's URL. Empty and ignored for the other kinds.
  virtual std::string text() const { return {}; }
  // The window this node is, if it is one (asked for every root child at every change of
  // them: a cast through the node classes costs far more).
  virtual Window* asWindow() const { return nullptr; }
  virtual void setText(const std::string& /*text*/) {}
  virtual std::string icon() const { return {}; }
  virtual void setIcon(const std::string& /*url*/) {}

  // Tap handlers: onClick.set(...) replaces, onClick.add(...) appends.
  EventHandlers<> onClick;

  // Removes the node from its parent; it is freed at the root's next safe point, so a
  // node may dispose itself from its own callback.
  void dispose();
  bool disposed() const { return disposed_; }

  template <class T>
  T* as() {
    return dynamic_cast<T*>(this);
  }

  // Applies the package's look fields that concern this kind.
  virtual void applyLook(const Look& look);
  // Fills the fields a controller page can override with the current values.
  virtual void readLook(Look& into) const;
  // The deepest touchable, visible node under `local` (this node's coordinates), or none.
  virtual Node* hitTest(Point local);

  // The generated binding fields (none for plain nodes) and the binding class name.
  virtual std::vector<BoundField> boundFields() const { return {}; }
  virtual std::string_view bindingName() const { return {}; }
  // The named binding field, or one with no object when there is none.
  BoundField boundField(std::string_view name) const;

  // Called once when the node and its children have been built from the package;
  // bindings override it to take their children.
  virtual void onConstructed() {}
  // The renderer's text measurer changed: texts lay out again.
  virtual void onMeasurerChanged() {}
  // Shows now what was put off while nobody looked (putOffWhileUnseen).
  void showWhatWasPutOff();

  // Controller pages.
  void addGear(Gear gear);
  void applyGears(const Controller& controller, int page);
  const std::vector<Gear>& gears() const { return gears_; }

 protected:
  void invalidate() const;
  virtual void onSizeChanged(Size /*old*/) {}
  virtual void onDispose() {}
  // The root itself answers with itself; every other node with none.
  virtual Root* rootSelf() const { return nullptr; }
  // While the root is unseen (Root::setUnseen), work that only shows is put off: true
  // when the caller should put its showing off; onShowPutOff() then runs once seen again.
  bool putOffWhileUnseen();
  bool showingPutOff() const { return showingPutOff_; }
  virtual void onShowPutOff() {}

 private:
  friend class Component;
  friend class PackageBuilder;
  void setParent(Component* parent) { parent_ = parent; }
  void updateGearVisibility();

  NodeKind kind_;
  std::string name_;
  std::string resourceUrl_;
  Component* parent_ = nullptr;
  mutable std::uint64_t drawnRevision_ = nextDrawnRevision();
  static std::uint64_t nextDrawnRevision();
  Point position_;
  Size size_;
  Size initialSize_;
  Point pivot_;
  Point scale_{1, 1};
  float alpha_ = 1;
  bool visible_ = true;
  bool gearVisible_ = true;
  bool grayed_ = false;
  bool touchable_ = true;
  bool disposed_ = false;
  bool showingPutOff_ = false;
  Anchor anchor_;
  std::vector<Gear> gears_;
};

}  // namespace ui
