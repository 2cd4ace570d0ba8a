#include "platform/ui/Node.h"

#include <algorithm>

#include "platform/ui/Component.h"
#include "platform/ui/Controller.h"
#include "platform/ui/Root.h"

namespace ui {

Node::~Node() = default;

void Node::setName(std::string name) {
  if (name == name_) return;
  name_ = std::move(name);
  if (parent_) ++parent_->childrenRevision_;
}

// Only a root returns itself from rootSelf(), so a detached subtree ends at an ordinary node and
// gives null.
Root* Node::root() const {
  const Node* top = this;
  while (top->parent_)
    top = top->parent_;
  return top->rootSelf();
}

std::uint64_t Node::nextDrawnRevision() {
  static std::uint64_t last = 0;  // the UI lives on the main thread
  return ++last;
}

void Node::invalidate() const {
  const std::uint64_t revision = nextDrawnRevision();
  // Ancestors get the same new number, while siblings keep theirs and can be reused as drawn.
  for (const Node* node = this; node; node = node->parent_)
    node->drawnRevision_ = revision;
  if (Root* current = Root::currentOrNull()) current->markChanged();
}

void Node::setPosition(Point position) {
  if (position == position_) return;
  position_ = position;
  invalidate();
}

void Node::setSize(Size size) {
  size.width = std::max(0.0f, size.width);
  size.height = std::max(0.0f, size.height);
  if (size == size_) return;
  const Size old = size_;
  size_ = size;
  // Called after size_ is stored, so overrides see the new size and get the old one as argument.
  onSizeChanged(old);
  invalidate();
}

void Node::setPivot(Point pivot) {
  if (pivot == pivot_) return;
  pivot_ = pivot;
  invalidate();
}

void Node::setScale(float scaleX, float scaleY) {
  if (scale_ == Point{scaleX, scaleY}) return;
  scale_ = {scaleX, scaleY};
  invalidate();
}

void Node::setAlpha(float alpha) {
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  if (alpha == alpha_) return;
  alpha_ = alpha;
  invalidate();
}

void Node::setVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  invalidate();
}

void Node::setGrayed(bool grayed) {
  if (grayed == grayed_) return;
  grayed_ = grayed;
  invalidate();
}

void Node::setTouchable(bool touchable) {
  if (touchable == touchable_) return;
  touchable_ = touchable;
  invalidate();
}

void Node::setEnabled(bool enabled) {
  setGrayed(!enabled);
  setTouchable(enabled);
}

void Node::makeFullScreen() {
  if (Root* current = Root::currentOrNull()) setSize(current->size());
  anchor_ = {HAnchor::Stretch, VAnchor::Stretch};
}

Transform Node::localTransform() const {
  const float pivotX = pivot_.x * size_.width, pivotY = pivot_.y * size_.height;
  // Shifts the origin so that the pivot stays put under scaling. With x 10, width 100, pivot 0.5
  // and scale 2 the origin is 10 + 50 * (1 - 2) = -40, and the pivot lands at -40 + 100 = 60, the
  // same as unscaled.
  return {scale_.x, scale_.y, position_.x + pivotX * (1 - scale_.x),
          position_.y + pivotY * (1 - scale_.y)};
}

Transform Node::globalTransform() const {
  Transform result = localTransform();
  for (const Component* p = parent_; p; p = p->parent()) {
    // The offset goes between the parent's transform and the result so far, so scrolling is scaled
    // along with the parent.
    const Point offset = p->childOffset();
    const Transform scrolled{1, 1, offset.x, offset.y};
    result = p->localTransform().then(scrolled.then(result));
  }
  return result;
}

bool Node::putOffWhileUnseen() {
  Root* root = Root::currentOrNull();
  // A node no pointer holds yet cannot be called back later.
  if (!root || !root->unseen() || weak_from_this().expired()) return false;
  if (!showingPutOff_) {
    showingPutOff_ = true;
    root->putOffUntilSeen(weak_from_this());
  }
  return true;
}

void Node::showWhatWasPutOff() {
  if (!showingPutOff_) return;
  showingPutOff_ = false;
  if (!disposed_) onShowPutOff();
}

void Node::dispose() {
  if (disposed_) return;
  // Set before anything else so that a nested dispose() from onDispose() returns at once.
  disposed_ = true;
  onDispose();
  // Taken before removeChild(), because the parent may hold the last reference and the node would
  // otherwise be destroyed in the middle of this method.
  std::shared_ptr<Node> self = weak_from_this().lock();
  if (parent_) parent_->removeChild(this);
  // Freed at the next safe point: the caller may be one of this node's own callbacks.
  if (self) {
    if (Root* current = Root::currentOrNull()) current->releaseLater(std::move(self));
  }
}

void Node::applyLook(const Look& look) {
  if (look.position) setPosition(*look.position);
  if (look.size) setSize(*look.size);
  if (look.alpha) setAlpha(*look.alpha);
  if (look.visible) setVisible(*look.visible);
  if (look.grey) setGrayed(*look.grey);
  if (look.touchable) setTouchable(*look.touchable);
  if (look.pivot) setPivot(*look.pivot);
  if (look.scale) setScale(look.scale->x, look.scale->y);
}

// Leaves out the pivot, which a page may not change, and reads the own visible_ flag so that
// hiding by a gear is not recorded as the node's own value.
void Node::readLook(Look& into) const {
  into.position = position_;
  into.size = size_;
  into.alpha = alpha_;
  into.grey = grayed_;
  into.touchable = touchable_;
  into.scale = scale_;
  into.visible = visible_;
}

Node* Node::hitTest(Point local) {
  if (!isVisible() || !touchable_) return nullptr;
  return Rect{0, 0, size_.width, size_.height}.contains(local) ? this : nullptr;
}

BoundField Node::boundField(std::string_view name) const {
  for (const BoundField& field : boundFields()) {
    if (field.name == name) return field;
  }
  return {};
}

void Node::addGear(Gear gear) {
  gears_.push_back(std::move(gear));
  Gear& added = gears_.back();
  applyGears(*added.controller, added.controller->selectedIndex());
}

void Node::applyGears(const Controller& controller, int page) {
  for (const Gear& gear : gears_) {
    if (gear.controller != &controller) continue;
    const auto look = gear.looks.find(page);
    // A page without a look gets the base values, which undoes the previous page: with alpha 0.5
    // on page 1 and base alpha 1, going to page 0 restores 1.
    applyLook(look != gear.looks.end() ? look->second : gear.base);
  }
  updateGearVisibility();
}

// Every gear with a page list must agree, so one that excludes its controller's page hides the
// node; an empty list hides it on all pages. The page is read from the controller, so its selected
// index must be updated before applyGears() runs.
void Node::updateGearVisibility() {
  bool shown = true;
  for (const Gear& gear : gears_) {
    if (!gear.visibleOn) continue;
    const int page = gear.controller->selectedIndex();
    shown = shown && std::find(gear.visibleOn->begin(), gear.visibleOn->end(), page) !=
                         gear.visibleOn->end();
  }
  if (shown == gearVisible_) return;
  gearVisible_ = shown;
  invalidate();
}

}  // namespace ui
