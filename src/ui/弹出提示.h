#pragma once

#include <string>

namespace gameui {

// Toasts: a short text over the screen that goes away by itself.
class 弹出提示 {
 public:
  // Every call makes a new toast; several can be on screen at once.
  static void fun_弹出提示(const std::string& text);
};

}  // namespace gameui
