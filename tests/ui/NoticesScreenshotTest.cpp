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

std::filesystem::path shotFolder(const testing_support::GameHarness& game) {
  if (const char* kept = std::getenv("XIANTU_SCREENSHOT_DIR")) {
    std::filesystem::create_directories(kept);
    return kept;
  }
  return game.dir();
}

void shoot(testing_support::GameHarness& game, const std::filesystem::path& file) {
  std::string error;
  ASSERT_TRUE(game.driver().screenshot(file, error)) << error;
  // A blank frame compresses to a few kilobytes; the main panel with a notice does not.
  EXPECT_GT(std::filesystem::file_size(file), 50'000u) << file;
}

TEST(NoticesScreenshot, ToastMessageBoxAndLogAreDrawn) {
  testing_support::GameHarness game;
  const auto folder = shotFolder(game);
  game.advance(0.5);
  auto& log = ui::日志::GetInstance();
  for (const char* line : {"获得一件黄阶武器", "出售装备，获得灵石 +120",
                           "突破成功！当前境界：练气二阶", "除妖成功！！！", "炼丹完成：筑基丹 x1"})
    log.fun_添加日志(line);
  game.advance(0.2);
  shoot(game, folder / "notices-log.png");

  ui::弹出提示::fun_弹出提示("能量不足");
  game.advance(0.3);
  shoot(game, folder / "notices-toast.png");
  game.advance(1.2);
  shoot(game, folder / "notices-toast-rising.png");
  game.advance(1);

  ui::InformationBox::Show("灵石不足，前往商店购买灵石", [] {});
  game.advance(0.6);
  shoot(game, folder / "notices-box.png");
}

}  // namespace
