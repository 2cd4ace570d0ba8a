/*
 * Hands title and icon to the component's parts through title_parts and keeps copies in title_ and
 * icon_, which the getters and readLook() answer from; colour and font size are passed on without
 * a copy.
 */
#include "platform/ui/Label.h"

#include "platform/ui/TitleParts.h"

namespace ui {

void Label::setTitle(const std::string& title) {
  title_ = title;
  title_parts::setTitle(*this, title);
  invalidate();
}

void Label::setIcon(const std::string& url) {
  icon_ = url;
  title_parts::setIcon(*this, url);
}

void Label::setTitleColor(Color color) {
  title_parts::setColor(*this, color);
}
void Label::setTitleFontSize(int size) {
  title_parts::setFontSize(*this, size);
}

void Label::applyLook(const Look& look) {
  Component::applyLook(look);
  if (look.color) setTitleColor(*look.color);
  if (look.fontSize) setTitleFontSize(*look.fontSize);
  if (look.text) setTitle(*look.text);
  if (look.url) setIcon(*look.url);
}

void Label::readLook(Look& into) const {
  Component::readLook(into);
  into.text = title_;
  into.url = icon_;
}

void Label::onConstructed() {
  Component::onConstructed();
  // Adopts what the children already show, so title() and icon() agree with the screen; a title or
  // icon set earlier is kept, while an empty one counts as not set.
  if (Node* part = child("title"); part && title_.empty()) title_ = part->text();
  if (Node* part = child("icon"); part && icon_.empty()) icon_ = part->icon();
}

}  // namespace ui
