#include "platform/ui/Window.h"

#include "platform/engine/DebugLog.h"
#include "platform/ui/Root.h"

namespace ui {

Window::Window() {
  setOpaque(true);
}

void Window::setContentPane(std::shared_ptr<Component> pane) {
  if (contentPane_) removeChild(contentPane_.get());
  contentPane_ = std::move(pane);
  if (!contentPane_) return;
  if (size() == Size{}) setSize(contentPane_->size());
  contentPane_->setXY(0, 0);
  addChild(contentPane_);
  if (Node* close = closeButton()) close->onClick.set([this] { hide(); });
}

Component* Window::frame() const {
  return contentPane_ ? dynamic_cast<Component*>(contentPane_->child("frame")) : nullptr;
}

Node* Window::closeButton() const {
  if (Component* f = frame()) {
    if (Node* close = f->child("closeButton")) return close;
  }
  return contentPane_ ? contentPane_->child("closeButton") : nullptr;
}

float Window::presence() const {
  float presence = alpha();
  if (contentPane_) presence *= contentPane_->alpha();
  if (const Component* f = frame()) presence *= f->alpha();
  return presence;
}

void Window::show() {
  Root* root = Root::currentOrNull();
  if (!root) {
    engine::log().error("window {} shown with no UI root", name());
    return;
  }
  if (isShowing()) {
    bringToFront();
    return;
  }
  root->addWindow(*this);
  if (!initialized_) {
    initialized_ = true;
    initWindow();
  }
  playOpenAnimation();
  // The open animation has set where it starts: the dim starts there too.
  root->updateModalLayers();
}

void Window::hide() {
  if (!isShowing() || closing_) return;
  closing_ = true;
  playCloseAnimation();
}

bool Window::closeFromEscape() {
  Node* close = closeButton();
  Root* root = this->root();
  return close && root && !closing_ && close->enabled() && root->click(*close);
}

void Window::hideImmediately() {
  closing_ = false;
  if (!isShowing()) return;
  Root* root = this->root();
  if (!root) return;
  // The root may have held the last reference, and we may be inside one of our own
  // callbacks: keep the window alive until the root's next safe point.
  if (auto self = weak_from_this().lock()) root->releaseLater(self);
  root->removeWindow(*this);
  if (disposeAfterHide_) dispose();
}

void Window::bringToFront() {
  if (Root* root = this->root()) root->bringToFront(*this);
}

}  // namespace ui
