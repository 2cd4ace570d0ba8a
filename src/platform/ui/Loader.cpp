#include "platform/ui/Loader.h"

#include "platform/ui/Root.h"

namespace ui {

void Loader::setUrl(const std::string& url) {
  if (url == url_ && (file_ || url.empty())) return;
  url_ = url;
  file_.reset();
  if (Root* root = Root::currentOrNull(); root && !url.empty()) file_ = root->sharedImage(url);
  invalidate();
}

void Loader::setFill(LoaderFill fill) {
  fill_ = fill;
  invalidate();
}

void Loader::setAlign(HAlign align, VAlign valign) {
  align_ = align;
  valign_ = valign;
  invalidate();
}

void Loader::setColor(Color color) {
  if (color == color_) return;
  color_ = color;
  invalidate();
}

void Loader::applyLook(const Look& look) {
  Node::applyLook(look);
  if (look.fill) setFill(*look.fill);
  if (look.align || look.valign)
    setAlign(look.align.value_or(align_), look.valign.value_or(valign_));
  if (look.color) setColor(*look.color);
  if (look.url) setUrl(*look.url);
}

void Loader::readLook(Look& into) const {
  Node::readLook(into);
  into.url = url_;
  into.color = color_;
}

}  // namespace ui
