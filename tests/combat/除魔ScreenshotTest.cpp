// The boss window drawn by the real software renderer, for a look by eye: set
// XIANTU_SCREENSHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include "combat/窗口_除魔.h"
#include "combat/除魔.h"
#include "platform/ui/Root.h"
#include "progression/玩家.h"
#include "progression/货币.h"
#include "support/GameHarness.h"
#include "ui/UIManager.h"

namespace {

TEST(BossScreenshot, TheWaitingBossThenADuelUnderWayThenItsOutcome) {
  testing_support::GameHarness game{5, "boss-shot"};
  game.advance(0.5);
  progression::货币::GetInstance().fun_增减货币(progression::货币类型::灵石, 1000);
  // A player the first boss can fight for a few turns.
  progression::玩家::GetInstance().fun_升级属性增加(9);
  auto* window = gameui::UIManager::Instance().ShowWindow<combat::窗口_除魔>(false);
  game.advance(0.5);
  game.screenshot("boss-waiting.png");

  ASSERT_TRUE(ui::Root::current().click(*window->_Window_ChuMo->f_btn_除魔));
  game.advance(1.8);
  game.screenshot("boss-duel.png");
  EXPECT_TRUE(window->fun_战斗中());

  for (int step = 0; step < 600 && window->fun_战斗中(); ++step)
    game.advance(0.1);
  game.advance(0.5);
  game.screenshot("boss-outcome.png");
}

}  // namespace
