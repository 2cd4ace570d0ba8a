#pragma once

#include <string>

#include "platform/ui/Color.h"

namespace ui {

class Component;

// The "title" and "icon" children that buttons, labels and progress bars show their
// title and icon with.
namespace title_parts {
void setTitle(Component& owner, const std::string& title);
void setIcon(Component& owner, const std::string& url);
void setColor(Component& owner, Color color);
void setFontSize(Component& owner, int size);
}  // namespace title_parts

}  // namespace ui
