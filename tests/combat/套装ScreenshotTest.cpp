// The set window drawn by the real software renderer, before and after buying, for a
// look by eye: set XIANTU_SCREENSHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include "combat/套装.h"
#include "combat/窗口_套装.h"
#include "support/GameHarness.h"
#include "ui/UIManager.h"

namespace {

TEST(SetScreenshot, OnOfferThenBought) {
  testing_support::GameHarness game{5, "set-shot"};
  game.advance(0.5);
  auto* window = gameui::UIManager::Instance().ShowWindow<combat::窗口_套装>(false);
  game.advance(0.5);
  game.screenshot("set-on-offer.png");

  combat::套装::GetInstance().fun_购买完成();
  window->fun_ui刷新();
  game.advance(0.5);
  game.screenshot("set-bought.png");
}

}  // namespace
