#include "platform/ui/Root.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "platform/engine/DebugLog.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Ticker.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {
Root* gCurrent = nullptr;
}

Root::Root(engine::Resources resources)
    : resources_(std::move(resources)), packages_(resources_, factory_) {
  setName("GRoot");
  setSize(kDesignWidth, kDesignHeight);
  previous_ = gCurrent;
  gCurrent = this;
}

Root::~Root() {
  // Free the tree while the root is still current: nodes ask for it as they go.
  attachments_.clear();
  removeChildren();
  // Freeing a node may hand over further nodes, so the list is moved out and emptied in rounds
  // until none are left.
  while (!graveyard_.empty()) {
    auto dead = std::move(graveyard_);
    graveyard_.clear();
  }
  tickers_.clear();
  // Roots form a stack; one destroyed out of order must not leave a newer one pointing at it.
  if (gCurrent == this) {
    gCurrent = previous_;
    return;
  }
  for (Root* newer = gCurrent; newer; newer = newer->previous_) {
    if (newer->previous_ == this) {
      newer->previous_ = previous_;
      break;
    }
  }
}

Root& Root::current() {
  assert(gCurrent && "no UI root exists");
  return *gCurrent;
}

Root* Root::currentOrNull() {
  return gCurrent;
}

void Root::setScreenSize(float pixelWidth, float pixelHeight) {
  if (pixelWidth <= 0 || pixelHeight <= 0) return;
  screenSize_ = {pixelWidth, pixelHeight};
  contentScale_ = std::min(pixelWidth / kDesignWidth, pixelHeight / kDesignHeight);
  // Whole pixels: texts are drawn at whole pixels, and the design area with them.
  screenOffset_ = {std::floor((pixelWidth - kDesignWidth * contentScale_) / 2),
                   std::floor((pixelHeight - kDesignHeight * contentScale_) / 2)};
  std::erase_if(fillers_, [](const Filler& filler) { return filler.node.expired(); });
  for (const Filler& filler : fillers_) {
    if (auto node = filler.node.lock()) placeFiller(*node, filler.shape);
  }
  updateModalLayers();
  updatePortraitNotice();
  // The margins changed too, and nothing marks them.
  markDirty();
}

Point Root::screenToDesign(Point pixels) const {
  return {(pixels.x - screenOffset_.x) / contentScale_,
          (pixels.y - screenOffset_.y) / contentScale_};
}

Point Root::designToScreen(Point design) const {
  return {design.x * contentScale_ + screenOffset_.x, design.y * contentScale_ + screenOffset_.y};
}

Rect Root::windowArea() const {
  const Point corner = screenToDesign({0, 0});
  return {corner.x, corner.y, screenSize_.width / contentScale_,
          screenSize_.height / contentScale_};
}

void Root::fillWindow(Node& node, bool keepShape) {
  const Size shape = keepShape ? node.size() : Size{};
  assert((!keepShape || (shape.width > 0 && shape.height > 0)) &&
         "a picture that keeps its shape needs a size to keep");
  fillers_.push_back({node.weak_from_this(), shape});
  placeFiller(node, shape);
}

void Root::placeFiller(Node& node, Size shape) const {
  const Rect area = windowArea();
  Rect target = area;
  if (shape.width > 0 && shape.height > 0) {
    // Covers the window: the larger of the two scales, centred, the overhang cut off.
    const float cover = std::max(area.width / shape.width, area.height / shape.height);
    const float width = shape.width * cover, height = shape.height * cover;
    target = {area.x + (area.width - width) / 2, area.y + (area.height - height) / 2, width,
              height};
  }
  const Point origin = node.parent() ? node.parent()->localToGlobal({0, 0}) : Point{0, 0};
  node.setXY(target.x - origin.x, target.y - origin.y);
  node.setSize(target.width, target.height);
}

void Root::setPortraitNotice(std::shared_ptr<Node> notice) {
  if (portraitNotice_ && portraitNotice_->parent() == this) removeChild(portraitNotice_.get());
  portraitNotice_ = std::move(notice);
  updatePortraitNotice();
}

void Root::updatePortraitNotice() {
  if (!portraitNotice_) return;
  const bool shown = portraitNotice_->parent() == this;
  if (!portrait()) {
    if (shown) removeChild(portraitNotice_.get());
    return;
  }
  placeFiller(*portraitNotice_, {});
  if (!shown) Component::addChildAt(portraitNotice_, numChildren());
}

int Root::topLayerIndex() const {
  const int notice = portraitNotice_ ? childIndex(portraitNotice_.get()) : -1;
  return notice >= 0 ? notice : numChildren();
}

bool Root::isPopup(const Node* node) const {
  // Being in the set is not enough: a popup moved under another parent no longer counts.
  return node && node->parent() == this && popups_.contains(node);
}

void Root::onChildrenChanged() {
  // The set holds bare pointers, so entries that left the children are dropped before another node
  // could turn up at the same address.
  std::erase_if(popups_, [this](const Node* popup) { return childIndex(popup) < 0; });
  updateModalLayers();
}

bool Root::isWindowLayer(const Node* node) const {
  return (node && node->asWindow()) || isPopup(node) || isModalLayer(node) ||
         (node && node == portraitNotice_.get());
}

bool Root::isModalLayer(const Node* node) const {
  return node && std::any_of(modalLayers_.begin(), modalLayers_.end(),
                             [node](const auto& layer) { return layer.get() == node; });
}

void Root::setModalLayerColor(Color color) {
  modalLayerColor_ = color;
  updateModalLayers();
}

Node* Root::modalLayer() const {
  const Window* top = topWindow();
  // A window's dim layer sits directly beneath it, so looking one place below the top window is
  // enough. There is none when the dim is off or the window has just begun to fade in.
  Node* under = top && childIndex(top) > 0 ? childAt(childIndex(top) - 1) : nullptr;
  return isModalLayer(under) ? under : nullptr;
}

void Root::updateModalLayers() {
  // Moving the layers changes the children again.
  if (placingModalLayer_) return;
  placingModalLayer_ = true;
  // The renderer skips anything fainter.
  constexpr float kFaintest = 0.002f;
  // Top down: each window keeps the share of the dim that the windows above it let
  // through, so a window fading in over another takes the dim over from it.
  std::vector<std::pair<Window*, float>> dims;
  // The windows are those of now; moving the layers below changes no window.
  const std::vector<Window*>& shown = windowsNow();
  if (modalLayerColor_.a > 0) {
    float through = 1;
    for (auto it = shown.rbegin(); it != shown.rend() && through > kFaintest; ++it) {
      const float presence = std::clamp((*it)->presence(), 0.0f, 1.0f);
      if (presence * through > kFaintest) dims.emplace_back(*it, presence * through);
      through *= 1 - presence;
    }
  }
  while (modalLayers_.size() < dims.size()) {
    auto layer = std::make_shared<Shape>();
    layer->setName("modalLayer");
    layer->setTouchable(false);
    layer->setLine(Color{0, 0, 0, 0}, 0);
    layer->setAnchor({HAnchor::Stretch, VAnchor::Stretch});
    modalLayers_.push_back(std::move(layer));
  }
  for (std::size_t i = 0; i < modalLayers_.size(); ++i) {
    Shape& layer = *modalLayers_[i];
    if (i >= dims.size()) {
      if (layer.parent() == this) removeChild(&layer);
      continue;
    }
    layer.setFillColor(modalLayerColor_);
    placeFiller(layer, {});
    layer.setAlpha(dims[i].second);
    const int below = childIndex(dims[i].first);
    const int at = childIndex(&layer);
    if (at < 0) {
      Component::addChildAt(modalLayers_[i], below);
    } else if (at != below - 1) {
      setChildIndex(&layer, at < below ? below - 1 : below);
    }
  }
  windowsAt_ = childrenRevision();
  placingModalLayer_ = false;
}

int Root::firstPopupIndex() const {
  const int top = topLayerIndex();
  for (int i = 0; i < top; ++i) {
    if (isPopup(childAt(i))) return i;
  }
  return top;
}

int Root::firstWindowIndex() const {
  for (int i = 0; i < numChildren(); ++i) {
    Node* child = childAt(i);
    if (isWindowLayer(child)) return i;
  }
  return numChildren();
}

Node* Root::addChildAt(std::shared_ptr<Node> child, int index) {
  // Panels stay under the windows and popups.
  return Component::addChildAt(std::move(child), std::min(index, firstWindowIndex()));
}

void Root::addWindow(Window& window) {
  // The window must already be owned by a shared_ptr, or shared_from_this() throws.
  auto shared = std::static_pointer_cast<Window>(window.shared_from_this());
  if (window.size() != size()) window.setSize(size());
  window.setAnchor({HAnchor::Stretch, VAnchor::Stretch});
  // Above the other windows but below any open popup.
  Component::addChildAt(std::move(shared), firstPopupIndex());
}

void Root::removeWindow(Window& window) {
  if (window.parent() == this) removeChild(&window);
}

void Root::bringToFront(Window& window) {
  if (window.parent() != this) return;
  // The window itself stands before the popups and leaves a gap when moved, hence one less: with
  // windows at 1 and 2 and a popup at 3, the front is index 2.
  setChildIndex(&window, firstPopupIndex() - 1);
}

std::vector<Window*> Root::windows() const {
  return windowsNow();
}

const std::vector<Window*>& Root::windowsNow() const {
  // Asked at every frame; the children change far less often.
  if (windowsAt_ != childrenRevision()) {
    windowsAt_ = childrenRevision();
    windows_.clear();
    for (const auto& child : children()) {
      if (Window* window = child->asWindow()) windows_.push_back(window);
    }
  }
  return windows_;
}

Window* Root::topWindow() const {
  const auto& all = windowsNow();
  return all.empty() ? nullptr : all.back();
}

void Root::showPopup(std::shared_ptr<Node> popup) {
  showPopup(std::move(popup), lastTouch_);
}

void Root::showPopup(std::shared_ptr<Node> popup, Point at) {
  if (!popup) return;
  float x = at.x - popup->width() / 2, y = at.y - popup->height() / 2;
  x = std::clamp(x, 0.0f, std::max(0.0f, width() - popup->width()));
  y = std::clamp(y, 0.0f, std::max(0.0f, height() - popup->height()));
  popup->setXY(x, y);
  Node* shown = Component::addChildAt(std::move(popup), topLayerIndex());
  popups_.insert(shown);
}

void Root::hidePopup(Node* popup) {
  // The caller may be a handler of the popup itself, so the node is kept alive until advance()
  // clears the graveyard.
  if (popup && isPopup(popup)) releaseLater(removeChild(popup));
}

void Root::hideAllPopups() {
  // popups() returns a separate list, so removing children does not disturb the loop.
  for (Node* popup : popups())
    hidePopup(popup);
}

std::vector<Node*> Root::popups() const {
  std::vector<Node*> found;
  for (const auto& child : children()) {
    if (isPopup(child.get())) found.push_back(child.get());
  }
  return found;
}

void Root::pointerDown(Point at) {
  lastTouch_ = at;
  Node* hit = hitTest(at);
  if (!popups().empty()) {
    bool insidePopup = false;
    for (Node* n = hit; n; n = n->parent())
      insidePopup = insidePopup || isPopup(n);
    if (!insidePopup) hideAllPopups();
  }
  if (TextInput* input = focusedInput()) {
    bool onInput = false;
    for (Node* n = hit; n; n = n->parent())
      onInput = onInput || n == input;
    if (!onInput) setFocus(nullptr);  // a touch elsewhere ends the typing
  }
  showPressed(false);
  pressed_ = hit ? hit->weak_from_this() : std::weak_ptr<Node>();
  pressedButton_.reset();
  if (hit) pressArea_ = hit->globalRect();
  for (Node* n = hit; n && n != this; n = n->parent()) {
    if (auto* button = dynamic_cast<Button*>(n)) {
      pressedButton_ = button->weak_from_this();
      pressArea_ = button->globalRect();
      break;
    }
  }
  showPressed(true);
  pressPoint_ = at;
  dragLast_ = at;
  dragging_.reset();
  markDirty();
}

void Root::showPressed(bool pressed) {
  if (auto node = pressedButton_.lock()) static_cast<Button&>(*node).setPressed(pressed);
}

void Root::pointerMove(Point at) {
  if (auto dragged = dragging_.lock()) {
    scrollNode(*dragged, dragLast_.x - at.x, dragLast_.y - at.y);
    dragLast_ = at;
    return;
  }
  auto pressed = pressed_.lock();
  if (!pressed) return;
  // A finger that slides off a button lets it up; back on, it is pressed again.
  showPressed(pressArea_.contains(at));
  if (std::hypot(at.x - pressPoint_.x, at.y - pressPoint_.y) < kDragThreshold) return;
  if (Node* scrollable = scrollableAt(pressed.get())) {
    dragging_ = scrollable->weak_from_this();
    showPressed(false);
    pressed_.reset();
    pressedButton_.reset();
    scrollNode(*scrollable, dragLast_.x - at.x, dragLast_.y - at.y);
    dragLast_ = at;
    markDirty();
  }
}

void Root::pointerUp(Point at) {
  lastTouch_ = at;
  dragging_.reset();
  auto pressed = pressed_.lock();
  showPressed(false);
  pressed_.reset();
  pressedButton_.reset();
  markDirty();
  if (!pressed || !pressed->onStage()) return;
  // A tap counts when the finger comes up over what it went down on (the whole button
  // when it went down on a part of one); a release anywhere else does nothing.
  if (!pressArea_.contains(at)) return;
  dispatchTap(*pressed);
}

void Root::tap(Point at) {
  pointerDown(at);
  pointerUp(at);
}

void Root::scroll(Point at, float dx, float dy) {
  if (Node* scrollable = scrollableAt(hitTest(at))) scrollNode(*scrollable, dx, dy);
}

// Taps a node directly, without a hit test, so one covered by another still receives it. Returns
// false when the node belongs elsewhere or when it or a parent below the root is hidden or
// untouchable.
bool Root::click(Node& node) {
  if (node.root() != this) return false;
  for (const Node* n = &node; n && n != this; n = n->parent()) {
    if (!n->isVisible() || !n->touchable()) return false;
  }
  const Rect box = node.globalRect();
  // A popup opened by a handler without a position appears where lastTouch_ says, here the middle
  // of the node.
  lastTouch_ = {box.x + box.width / 2, box.y + box.height / 2};
  bool insidePopup = false;
  for (const Node* n = &node; n; n = n->parent())
    insidePopup = insidePopup || isPopup(n);
  if (!insidePopup) hideAllPopups();
  dispatchTap(node);
  return true;
}

bool Root::keyDown(Key key) {
  switch (key) {
    case Key::Backspace:
      if (!focusedInput()) return false;
      backspace();
      return true;
    case Key::Return:
      if (!focusedInput()) return false;
      submitText();
      return true;
    case Key::Escape:
      return escape();
  }
  return false;
}

bool Root::escape() {
  // One layer goes per key press: open popups first, and the top window only when there are none.
  if (!popups().empty()) {
    hideAllPopups();
    return true;
  }
  Window* top = topWindow();
  return top && top->closeFromEscape();
}

Node* Root::scrollableAt(Node* hit) const {
  for (Node* n = hit; n; n = n->parent()) {
    if (auto* list = dynamic_cast<List*>(n)) {
      const Point limit = list->maxScroll();
      // A list whose content fits is passed over, so the gesture reaches a scrollable parent
      // around it.
      if (limit.x > 0 || limit.y > 0) return list;
    }
    if (auto* text = dynamic_cast<Text*>(n); text && text->maxScroll() > 0) return text;
  }
  return nullptr;
}

void Root::scrollNode(Node& node, float dx, float dy) {
  if (auto* list = dynamic_cast<List*>(&node)) list->scrollBy(dx, dy);
  if (auto* text = dynamic_cast<Text*>(&node)) text->scrollBy(dy);
}

void Root::dispatchTap(Node& target) {
  for (Node* n = &target; n && n != this; n = n->parent()) {
    // A window that is closing swallows taps on anything inside it, before focus or handlers are
    // touched.
    if (auto* window = dynamic_cast<Window*>(n); window && window->closing()) return;
  }
  // Hold the whole chain: handlers may remove or dispose any of it.
  std::vector<std::shared_ptr<Node>> chain;
  for (Node* n = &target; n && n != this; n = n->parent())
    chain.push_back(n->shared_from_this());
  TextInput* input = nullptr;
  for (const auto& n : chain) {
    // The chain runs from the inside out, so the innermost input wins. Without one the focus is
    // cleared, which ends typing.
    if (auto* candidate = dynamic_cast<TextInput*>(n.get()); candidate && !input) input = candidate;
  }
  setFocus(input);
  for (const auto& n : chain) {
    if (n->disposed()) continue;
    // The parent is read before the handlers run and compared afterwards, so an item that its own
    // handler removed or moved is not reported to the old list.
    Component* parent = n->parent();
    if (auto* button = dynamic_cast<Button*>(n.get())) button->handleTap();
    n->onClick.invoke();
    if (auto* list = dynamic_cast<List*>(parent); list && n->parent() == list) {
      list->handleItemTap(*n);
    }
  }
  markDirty();
}

void Root::setFocus(TextInput* input) {
  if (focusedInput() == input) return;
  focus_ = input ? input->weak_from_this() : std::weak_ptr<Node>();
  markDirty();
}

TextInput* Root::focusedInput() const {
  auto node = focus_.lock();
  // An input taken off the stage counts as unfocused although focus_ still refers to it.
  if (!node || !node->onStage()) return nullptr;
  // The plain cast holds because setFocus() stores nothing but text inputs.
  return static_cast<TextInput*>(node.get());
}

void Root::typeText(const std::string& utf8) {
  if (TextInput* input = focusedInput()) input->insertText(utf8);
}

void Root::backspace() {
  if (TextInput* input = focusedInput()) input->deleteBackward();
}

void Root::submitText() {
  if (TextInput* input = focusedInput()) input->submit();
}

void Root::playClickSound() {
  if (soundEnabled_ && clickSound_) clickSound_();
}

void Root::advance(double deltaSeconds) {
  tweens_.advance(deltaSeconds);
  // Callbacks may call addTicker() during the loop. The swap sends those into the other list, so
  // the one being walked does not grow under it.
  ticking_.swap(tickers_);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < ticking_.size(); ++i) {
    auto ticker = ticking_[i].lock();
    if (!ticker || !ticker->tick(deltaSeconds)) continue;
    // Survivors move forward over ended tickers. From A, B, C with B ended, C moves to the second
    // place and two are kept; a D started meanwhile is appended and first ticks on the next call.
    if (kept != i) ticking_[kept] = std::move(ticking_[i]);
    ++kept;
  }
  ticking_.resize(kept);
  // Tickers started from callbacks landed in tickers_ meanwhile.
  for (auto& weak : tickers_)
    ticking_.push_back(std::move(weak));
  tickers_.clear();
  tickers_.swap(ticking_);
  // The windows' animations have moved: the dims follow.
  updateModalLayers();
  while (!graveyard_.empty()) {
    // Nodes are freed last, once no ticker or tween callback is running. Those handed over during
    // the freeing go in the next round.
    auto dead = std::move(graveyard_);
    graveyard_.clear();
  }
}

void Root::attachTo(engine::Runtime& runtime) {
  // The hook can outlast the root, so it checks a weak token owned by the root before touching
  // this.
  runtime.addFrameHook([this, alive = std::weak_ptr<int>(alive_)](double delta) {
    if (!alive.expired()) advance(delta);
  });
}

void Root::setUnseen(bool unseen) {
  unseen_ = unseen;
  if (unseen_) return;
  showTickersPutOff();
  for (auto& [owner, show] : std::exchange(showsPutOff_, {})) {
    if (const auto alive = owner.lock(); alive && !alive->disposed()) show();
  }
  // Seen again: nothing laid out now is put off.
  const auto putOff = std::move(putOff_);
  putOff_.clear();
  for (const auto& weak : putOff) {
    if (const auto node = weak.lock()) node->showWhatWasPutOff();
  }
  // The windows' frames have moved: the dims follow.
  updateModalLayers();
  markDirty();  // the movie clips changed frames without asking for a redraw
}

void Root::showTickersPutOff() {
  // Asked from a completion too, while advance() holds the tickers in ticking_.
  for (const auto* list : {&ticking_, &tickers_}) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      if (const auto ticker = (*list)[i].lock()) ticker->showPutOff();
    }
  }
}

void Root::putOffUntilSeen(std::weak_ptr<Node> node) {
  putOff_.push_back(std::move(node));
}

void Root::showWhenSeen(const Node& owner, std::function<void()> show) {
  std::weak_ptr<const Node> weak = owner.weak_from_this();
  if (!unseen_ || weak.expired()) {
    show();
    return;
  }
  for (auto& [known, waiting] : showsPutOff_) {
    if (!known.owner_before(weak) && !weak.owner_before(known)) {
      waiting = std::move(show);
      return;
    }
  }
  showsPutOff_.emplace_back(std::move(weak), std::move(show));
}

void Root::addTicker(std::weak_ptr<Ticker> ticker) {
  tickers_.push_back(std::move(ticker));
}

std::optional<std::uint64_t> Root::framesToNextEvent(double step) const {
  // The smallest count among tweens and live tickers; empty when none of them has an event ahead.
  std::optional<std::uint64_t> next = tweens_.framesToNextEnd(step);
  for (const auto& weak : tickers_) {
    const auto ticker = weak.lock();
    if (!ticker) continue;
    if (const auto frames = ticker->framesToNextEvent(step); frames && (!next || *frames < *next)) {
      next = frames;
    }
  }
  return next;
}

bool Root::animating() const {
  if (tweens_.activeCount() > 0) return true;
  for (const auto& weak : tickers_) {
    if (auto ticker = weak.lock(); ticker && ticker->animatesOnScreen()) return true;
  }
  return false;
}

void Root::releaseLater(std::shared_ptr<Node> node) {
  if (node) graveyard_.push_back(std::move(node));
}

void Root::setTextMeasurer(std::shared_ptr<TextMeasurer> measurer) {
  measurer_ = std::move(measurer);
  ++measurerEpoch_;
  onMeasurerChanged();
  // Measured texts are held weakly, so the dead ones are dropped first. The loop tells those off
  // the stage; the ones on it are left to the root's own call above.
  std::erase_if(measured_, [](const std::weak_ptr<Node>& weak) { return weak.expired(); });
  for (const auto& weak : measured_) {
    if (auto text = weak.lock(); text && !text->onStage()) text->onMeasurerChanged();
  }
  markDirty();
}

void Root::followMeasurer(std::weak_ptr<Node> text) {
  // Dead entries are cleared only when the size reaches a multiple of 64 from 128 on, which
  // spreads the cost of the scan over many additions.
  if (measured_.size() > 64 && measured_.size() % 64 == 0) {
    std::erase_if(measured_, [](const std::weak_ptr<Node>& weak) { return weak.expired(); });
  }
  measured_.push_back(std::move(text));
}

const TextMeasurer& Root::textMeasurer() const {
  // Until a measurer is set, or after a null one, the built-in estimate answers.
  return measurer_ ? *measurer_ : static_cast<const TextMeasurer&>(estimate_);
}

std::filesystem::path Root::resolveImage(const std::string& urlOrPath) {
  const auto file = sharedImage(urlOrPath);
  return file ? *file : std::filesystem::path();
}

std::shared_ptr<const std::filesystem::path> Root::sharedImage(const std::string& urlOrPath) {
  if (urlOrPath.empty()) return nullptr;
  // Asked again at every change of a picture (each new demon): the disk is looked at once.
  if (auto known = resolvedImages_.find(urlOrPath); known != resolvedImages_.end()) {
    return known->second;
  }
  std::optional<std::filesystem::path> file;
  if (urlOrPath.starts_with("ui://")) {
    file = packages_.imageFile(urlOrPath);
  } else {
    file = resources_.find(urlOrPath);
  }
  if (file) {
    return resolvedImages_
        .emplace(urlOrPath, std::make_shared<const std::filesystem::path>(std::move(*file)))
        .first->second;
  }
  if (warnedImages_.insert(urlOrPath).second) {
    engine::log().warn("UI image {} not found; it stays empty", urlOrPath);
  }
  return nullptr;
}

}  // namespace ui
