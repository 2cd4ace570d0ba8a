#pragma once

#include <functional>
#include <string>

namespace gameui {

class InformationBoxWindow;

// Message boxes: a new window per message, destroyed once closed.
class InformationBox {
 public:
  using Action = std::function<void()>;
  // Either action may be empty. Returns the box (valid until it has closed).
  static InformationBoxWindow* Show(const std::string& text, Action callBack = {},
                                    Action cancelCallBack = {});
};

}  // namespace gameui
