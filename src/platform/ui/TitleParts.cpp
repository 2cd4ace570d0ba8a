#include "platform/ui/TitleParts.h"

#include "platform/ui/Component.h"
#include "platform/ui/Text.h"

namespace ui::title_parts {

void setTitle(Component& owner, const std::string& title) {
  if (Node* part = owner.child("title")) {
    // A label's title may itself be a label or button: Node::setText reaches its title.
    part->setText(title);
  }
}

void setIcon(Component& owner, const std::string& url) {
  if (Node* part = owner.child("icon")) part->setIcon(url);
}

void setColor(Component& owner, Color color) {
  if (auto* text = dynamic_cast<Text*>(owner.child("title"))) text->setColor(color);
}

void setFontSize(Component& owner, int size) {
  if (auto* text = dynamic_cast<Text*>(owner.child("title"))) text->setFontSize(size);
}

}  // namespace ui::title_parts
