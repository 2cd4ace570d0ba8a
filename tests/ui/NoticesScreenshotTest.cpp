// The toast, the message box and the log drawn by the real software renderer, for a
// look by eye: set XIANTU_SCREENSHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/GameHarness.h"
#include "ui/InformationBox.h"
#include "ui/弹出提示.h"
#include "ui/日志.h"

namespace {

TEST(NoticesScreenshot, ToastMessageBoxAndLogAreDrawn) {
  testing_support::GameHarness game;
  game.advance(0.5);
  auto& log = gameui::日志::GetInstance();
  for (const char* line : {"获得一件黄阶武器", "出售装备，获得灵石 +120",
                           "突破成功！当前境界：练气二阶", "除妖成功！！！", "炼丹完成：筑基丹 x1"})
    log.fun_添加日志(line);
  game.advance(0.2);
  game.screenshot("notices-log.png");

  gameui::弹出提示::fun_弹出提示("能量不足");
  game.advance(0.3);
  game.screenshot("notices-toast.png");
  game.advance(1.2);
  game.screenshot("notices-toast-rising.png");
  game.advance(1);

  gameui::InformationBox::Show("灵石不足，前往商店购买灵石", [] {});
  game.advance(0.6);
  game.screenshot("notices-box.png");
}

}  // namespace
