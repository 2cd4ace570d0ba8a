#include "platform/ui/Button.h"

#include "platform/ui/Controller.h"
#include "platform/ui/Root.h"
#include "platform/ui/TitleParts.h"

namespace ui {

std::string Button::title() const {
  return title_;
}

void Button::setTitle(const std::string& title) {
  title_ = title;
  title_parts::setTitle(*this, title);
  invalidate();
}

std::string Button::icon() const {
  return icon_;
}

void Button::setIcon(const std::string& url) {
  icon_ = url;
  title_parts::setIcon(*this, url);
}

void Button::setTitleColor(Color color) {
  title_parts::setColor(*this, color);
}
void Button::setTitleFontSize(int size) {
  title_parts::setFontSize(*this, size);
}

void Button::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  showState();
  invalidate();
}

void Button::setRelatedController(const std::string& controller, int page) {
  relatedController_ = controller;
  relatedPage_ = page;
}

void Button::followController(const Controller& controller) {
  // The owner is compared as well as the name, since controllers of different components may share
  // a name.
  if (controller.name() == relatedController_ && parent() == &controller.owner()) {
    setSelected(controller.selectedIndex() == relatedPage_);
  }
}

void Button::showState() {
  Controller* state = controller("button");
  if (!state) return;
  // pageIndex gives -1 when the item lacks the page, and the state shown then stays as it is.
  const int page = state->pageIndex(selected_ ? "down" : "up");
  if (page >= 0) state->setSelectedIndex(page);
}

void Button::handleTap() {
  if (changeStateOnClick_) {
    if (mode_ == ButtonMode::Check) setSelected(!selected_);
    if (mode_ == ButtonMode::Radio) setSelected(true);
  }
  if (!relatedController_.empty() && parent()) {
    // With the tabs on page 0, a tap on the button for page 2 selects page 2. The controller then
    // calls back, selecting this button and deselecting the one for page 0.
    if (Controller* tabs = parent()->controller(relatedController_)) {
      tabs->setSelectedIndex(relatedPage_);
    }
  }
  if (sound_) {
    if (Root* root = Root::currentOrNull()) root->playClickSound();
  }
}

void Button::setPressed(bool pressed) {
  if (pressed == pressed_) return;
  pressed_ = pressed;
  if (pressed) {
    restScale_ = {scaleX(), scaleY()};
    restPivot_ = pivot();
    setPivot({0.5f, 0.5f});
    setScale(restScale_.x * kPressedScale, restScale_.y * kPressedScale);
  } else {
    setScale(restScale_.x, restScale_.y);
    setPivot(restPivot_);
  }
}

// Fields absent from the look leave the current values alone; a related controller given without a
// page uses page 0.
void Button::applyLook(const Look& look) {
  Component::applyLook(look);
  if (look.mode) setMode(*look.mode);
  if (look.selected) setSelected(*look.selected);
  if (look.sound) setSound(*look.sound);
  if (look.relatedController)
    setRelatedController(*look.relatedController, look.relatedPage.value_or(0));
  if (look.color) setTitleColor(*look.color);
  if (look.fontSize) setTitleFontSize(*look.fontSize);
  if (look.text) setTitle(*look.text);
  if (look.url) setIcon(*look.url);
}

void Button::readLook(Look& into) const {
  Component::readLook(into);
  into.text = title_;
  into.url = icon_;
}

void Button::onConstructed() {
  Component::onConstructed();
  // The package may write the title on the title child itself.
  if (Node* part = child("title"); part && title_.empty()) title_ = part->text();
  // An icon set earlier wins; only an empty one is taken from the child.
  if (Node* part = child("icon"); part && icon_.empty()) icon_ = part->icon();
  showState();
}

}  // namespace ui
