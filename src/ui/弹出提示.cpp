#include "ui/弹出提示.h"

namespace ui {

// Placeholder until the toast lands.
void 弹出提示::fun_弹出提示(const std::string&) {}

}  // namespace ui
