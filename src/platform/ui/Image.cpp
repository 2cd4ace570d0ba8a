/*
 * Keeps an image node's picture name, resolved file and tint: setImage() finds the file through
 * the current root, and the look methods copy name and tint in and out.
 */
#include "platform/ui/Image.h"

#include "platform/ui/Root.h"

namespace ui {

void Image::setImage(const std::string& image) {
  // A name whose file was not found is looked up again, so one set before there was a root can
  // still resolve later.
  if (image == image_ && !file_.empty()) return;
  image_ = image;
  file_.clear();
  if (Root* root = Root::currentOrNull(); root && !image.empty()) {
    file_ = root->resolveImage(image.find('/') == std::string::npos ? "ui://Main/" + image : image);
  }
  invalidate();
}

void Image::setColor(Color color) {
  if (color == color_) return;
  color_ = color;
  invalidate();
}

void Image::setFullWidth(float width) {
  if (width == fullWidth_) return;
  fullWidth_ = width;
  invalidate();
}

void Image::applyLook(const Look& look) {
  Node::applyLook(look);
  if (look.image) setImage(*look.image);
  if (look.color) setColor(*look.color);
}

void Image::readLook(Look& into) const {
  Node::readLook(into);
  into.image = image_;
  into.color = color_;
}

}  // namespace ui
