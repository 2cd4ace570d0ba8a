#pragma once

#include <string>

namespace gameui {

// Floating lines: a short text that rises over the demon in the slaying panel and fades
// (rewards of slaying, tasks and the player's notices).
class 浮动提示 {
 public:
  // Nothing happens while the main panel is not shown.
  static void fun_添加(const std::string& text);
};

}  // namespace gameui
