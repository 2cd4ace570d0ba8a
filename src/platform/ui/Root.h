#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Resources.h"
#include "platform/engine/Tweener.h"
#include "platform/ui/Component.h"
#include "platform/ui/Key.h"
#include "platform/ui/ObjectFactory.h"
#include "platform/ui/PackageRegistry.h"
#include "platform/ui/TextMeasurer.h"

namespace engine {
class Runtime;
}

namespace ui {

class List;
class Shape;
class Ticker;
class TextInput;
class Window;

// The top of the UI tree. Its children, bottom to top: panels, windows, popups.
// Everything is in design pixels: a 1920 x 1080 area, scaled to fit inside the window and
// centred in it, whatever the window's shape.
// One root is current at a time (the latest made); nodes reach it with current().
class Root : public Component {
 public:
  static constexpr float kDesignWidth = 1920;
  static constexpr float kDesignHeight = 1080;
  static constexpr float kDragThreshold = 12;  // design pixels before a press becomes a drag

  explicit Root(engine::Resources resources);
  ~Root() override;

  static Root& current();
  static Root* currentOrNull();

  // Screen. The design area fits the window on both axes (the smaller of the two scales),
  // so every control stays on screen; the window's margins beside or above it show what
  // fillWindow() stretches over them.
  void setScreenSize(float pixelWidth, float pixelHeight);
  float contentScale() const { return contentScale_; }
  Size screenSize() const { return screenSize_; }
  // Window pixels from the window's corner to the design area's.
  Point screenOffset() const { return screenOffset_; }
  // Window pixels to design pixels and back.
  Point screenToDesign(Point pixels) const;
  Point designToScreen(Point design) const;
  // The whole window, in design pixels (the design area is {0, 0, 1920, 1080}).
  Rect windowArea() const;
  // A window taller than wide: the design would be too small to read.
  bool portrait() const { return screenSize_.height > screenSize_.width; }
  // Keeps `node` covering the whole window, margins included, from now on: a picture
  // keeping its shape (cut at the window's edges), anything else stretched to the window.
  // For background art and dims. The node's parent must not move or scale.
  void fillWindow(Node& node, bool keepShape);
  // Shown over everything while the window is portrait (the game's "turn the phone").
  void setPortraitNotice(std::shared_ptr<Node> notice);

  // Panels go below the windows; windows below popups.
  Node* addChildAt(std::shared_ptr<Node> child, int index) override;
  void addWindow(Window& window);
  void removeWindow(Window& window);
  void bringToFront(Window& window);
  std::vector<Window*> windows() const;  // bottom to top
  Window* topWindow() const;

  // Popups: shown at the last touch position (centred on it, kept on screen), closed
  // when a touch lands outside every popup.
  void showPopup(std::shared_ptr<Node> popup);
  void showPopup(std::shared_ptr<Node> popup, Point at);
  void hidePopup(Node* popup);
  void hideAllPopups();
  std::vector<Node*> popups() const;
  Point lastTouchPosition() const { return lastTouch_; }

  // Input, in design pixels. A press and release without a drag is a tap.
  void pointerDown(Point at);
  void pointerMove(Point at);
  void pointerUp(Point at);
  void tap(Point at);
  void tap(float x, float y) { tap(Point{x, y}); }
  // Mouse wheel or two-finger scroll over the list under `at`; dy > 0 scrolls down.
  void scroll(Point at, float dx, float dy);
  // A tap delivered to this node as if it had been hit, whatever lies on top of it:
  // false when it is not on screen, hidden or untouchable on its way to the root.
  bool click(Node& node);
  // A key press, from the keyboard or the driver alike; true when something answered.
  bool keyDown(Key key);
  // The Escape key or a phone's back key: closes the popups when there are any, else acts
  // as the top window's close button (Window::closeFromEscape). False when nothing answered.
  bool escape();

  // Text entry goes to the focused input.
  void setFocus(TextInput* input);
  TextInput* focusedInput() const;
  void typeText(const std::string& utf8);
  void backspace();
  void submitText();

  // Sound: buttons call playClickSound(); the front end plays it when sound is on.
  void setSoundEnabled(bool on) { soundEnabled_ = on; }
  bool soundEnabled() const { return soundEnabled_; }
  void setClickSoundHook(std::function<void()> hook) { clickSound_ = std::move(hook); }
  void playClickSound();

  // Options the game sets once.
  void setDefaultFont(std::string font) { defaultFont_ = std::move(font); }
  const std::string& defaultFont() const { return defaultFont_; }
  void setButtonSound(std::string url) { buttonSound_ = std::move(url); }
  const std::string& buttonSound() const { return buttonSound_; }
  // The layer that dims everything under the top window (none while no window shows).
  // It fades with the window's open and close animations (Window::presence): a window
  // coming over another takes the dim over from it, so nothing flashes undimmed.
  void setModalLayerColor(Color color);
  Color modalLayerColor() const { return modalLayerColor_; }
  Node* modalLayer() const;
  // Places and fades the dims after the windows changed; advance() calls it every frame.
  void updateModalLayers();

  // Nobody looks at the screen (a fast-forward between the player's glances): nodes put
  // off work that only shows (a list's rows, a bar's fill and number) until someone does.
  void setUnseen(bool unseen);
  bool unseen() const { return unseen_; }
  void putOffUntilSeen(std::weak_ptr<Node> node);
  // Runs `show` now, or, while unseen, once seen again, if `owner` is still there. Asked
  // again meanwhile for the same owner, only the latest runs: each shows all it shows.
  void showWhenSeen(const Node& owner, std::function<void()> show);
  // Applies what the transitions and movie clips put off while unseen (the game reads it).
  void showTickersPutOff();

  // Time: advance() runs tweens, transitions and movie clips, then frees disposed nodes.
  void advance(double deltaSeconds);
  // Advances this root from the runtime's frame hook (for as long as the root lives).
  void attachTo(engine::Runtime& runtime);
  engine::Tweener& tweens() { return tweens_; }
  void addTicker(std::weak_ptr<Ticker> ticker);
  // Something is moving on screen: the renderer keeps drawing every frame.
  bool animating() const;
  // Frames of `step` seconds until a tween or an animation calls back into the game;
  // none when none will.
  std::optional<std::uint64_t> framesToNextEvent(double step) const;
  // Bumped by every visual change; the renderer redraws when it differs from the last drawn.
  std::uint64_t revision() const { return revision_; }
  // A node changed (it marked itself and its holders drawn anew).
  void markChanged() { ++revision_; }
  // A change no node marked (a press, the focus, the text measurer): nothing drawn before
  // is kept.
  void markDirty() {
    ++revision_;
    ++redrawAll_;
  }
  std::uint64_t redrawAllCount() const { return redrawAll_; }
  // Holds a node until the next safe point (end of advance), then drops it.
  void releaseLater(std::shared_ptr<Node> node);

  // Text measuring (the renderer's; an estimate until it sets one).
  void setTextMeasurer(std::shared_ptr<TextMeasurer> measurer);
  const TextMeasurer& textMeasurer() const;
  std::uint64_t measurerEpoch() const { return measurerEpoch_; }
  // Auto-sized texts off screen (pooled rows, hidden windows) resize too when the
  // measurer changes; they sign up here.
  void followMeasurer(std::weak_ptr<Node> text);

  // Packages, the object factory, assets.
  PackageRegistry& packages() { return packages_; }
  ObjectFactory& factory() { return factory_; }
  const engine::Resources& resources() const { return resources_; }
  // The file of an image URL or resource path; empty (and warned once) when missing.
  std::filesystem::path resolveImage(const std::string& urlOrPath);
  // The same, shared with every node showing it: a picture changed often (each new demon)
  // is not copied each time. Null when missing.
  std::shared_ptr<const std::filesystem::path> sharedImage(const std::string& urlOrPath);

  // One object of type T per root, made on first use (the UI manager lives here).
  template <class T>
  T& attachment() {
    auto& slot = attachments_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *std::static_pointer_cast<T>(slot);
  }

 protected:
  Root* rootSelf() const override { return const_cast<Root*>(this); }
  void onChildrenChanged() override;

 private:
  int firstWindowIndex() const;
  int firstPopupIndex() const;
  // Where the portrait notice stands (above the popups), or the end when it is not shown.
  int topLayerIndex() const;
  bool isPopup(const Node* node) const;
  bool isWindowLayer(const Node* node) const;
  // windows(), without a copy: valid until the children change.
  const std::vector<Window*>& windowsNow() const;
  bool isModalLayer(const Node* node) const;
  void placeFiller(Node& node, Size shape) const;
  void updatePortraitNotice();
  // The list or overflowing text that a drag or wheel over `hit` scrolls, or none.
  Node* scrollableAt(Node* hit) const;
  static void scrollNode(Node& node, float dx, float dy);
  void dispatchTap(Node& target);
  // The pressed look goes on the button a press is held on, while the finger is over it.
  void showPressed(bool pressed);

  engine::Resources resources_;
  PackageRegistry packages_;
  ObjectFactory factory_;
  engine::Tweener tweens_;
  std::vector<std::weak_ptr<Ticker>> tickers_;
  std::vector<std::weak_ptr<Ticker>> ticking_;  // kept between frames so a frame allocates nothing
  std::vector<std::shared_ptr<Node>> graveyard_;
  std::vector<std::weak_ptr<Node>> measured_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> attachments_;
  std::shared_ptr<TextMeasurer> measurer_;
  EstimateTextMeasurer estimate_;
  std::set<std::string> warnedImages_;
  std::unordered_map<std::string, std::shared_ptr<const std::filesystem::path>> resolvedImages_;
  std::set<const Node*> popups_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  Root* previous_ = nullptr;

  float contentScale_ = 1;
  Point screenOffset_;
  Size screenSize_{kDesignWidth, kDesignHeight};
  struct Filler {
    std::weak_ptr<Node> node;
    Size shape;  // kept for a picture (its design size), empty when stretched
  };
  std::vector<Filler> fillers_;
  std::shared_ptr<Node> portraitNotice_;
  std::uint64_t revision_ = 1;
  std::uint64_t redrawAll_ = 0;
  std::uint64_t measurerEpoch_ = 1;
  Point lastTouch_{kDesignWidth / 2, kDesignHeight / 2};
  std::weak_ptr<Node> pressed_;
  std::weak_ptr<Node> pressedButton_;  // the button holding pressed_, if any
  Rect pressArea_;  // where a release still counts as a tap: the button as it stood
  Point pressPoint_;
  std::weak_ptr<Node> dragging_;
  Point dragLast_;
  std::weak_ptr<Node> focus_;
  bool soundEnabled_ = true;
  std::function<void()> clickSound_;
  std::string defaultFont_;
  std::string buttonSound_;
  Color modalLayerColor_{0, 0, 0, 102};
  // One dim under each window that shows through the ones above it; reused.
  std::vector<std::shared_ptr<Shape>> modalLayers_;
  bool placingModalLayer_ = false;
  mutable std::vector<Window*> windows_;
  mutable std::optional<std::uint64_t> windowsAt_;  // the children's revision windows_ is of
  bool unseen_ = false;
  std::vector<std::weak_ptr<Node>> putOff_;
  std::vector<std::pair<std::weak_ptr<const Node>, std::function<void()>>> showsPutOff_;
};

}  // namespace ui
