#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "progression/功能类型.h"

namespace Main {
class ui_Game;
}
namespace ui {
class Button;
class Image;
}  // namespace ui

namespace shell {

// One button of the main panel and what a tap on it opens.
struct 主面板按钮 {
  std::optional<progression::功能类型> 功能;  // the level gate; none: always open
  ui::Button* 按钮 = nullptr;
  ui::Image* 红点 = nullptr;   // the "new" dot of a gated button; none for 自动除妖
  std::function<void()> 打开;  // what the tap opens once the gate lets it through

  // The main panel's buttons, gated ones first in the order of 功能类型. A window that joins
  // the game is one line in the table of 主面板按钮.cpp; 打开加群 opens the chat-group link.
  static std::vector<主面板按钮> fun_主面板按钮表(Main::ui_Game& panel,
                                                  std::function<void()> 打开加群);
};

}  // namespace shell
