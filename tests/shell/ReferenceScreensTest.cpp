// The screens a player sees most, drawn by the real software renderer and compared with
// the reference PNGs under tests/references (scripts/update-references renders them again).
#include <gtest/gtest.h>

#include "combat/窗口_除妖奖励.h"
#include "items/窗口_商城.h"
#include "platform/ui/Root.h"
#include "progression/货币.h"
#include "support/GameHarness.h"
#include "support/ReferenceImage.h"
#include "ui/UIManager.h"
#include "ui/bindings/Window_ShangCheng.h"

namespace {

class ReferenceScreens : public ::testing::Test {
 protected:
  ReferenceScreens() : game(3, "reference") { game.advance(0.5); }
  progression::货币& currency() { return progression::货币::GetInstance(); }

  testing_support::GameHarness game;
};

TEST_F(ReferenceScreens, MainScreenMidFight) {
  currency().fun_增减货币(progression::货币类型::灵石, 2345);
  game.advance(12.7);
  game.screenshot("main-mid-fight.png");
}

TEST_F(ReferenceScreens, DropWindowAfterAForge) {
  currency().fun_增减货币(progression::货币类型::能量, 20);
  game.click("ui_Game.f_ui_除妖.f_btn_除妖");
  game.advance(0.6);
  ASSERT_NE(gameui::UIManager::Instance().GetWindow<combat::窗口_除妖奖励>(), nullptr);
  game.screenshot("drop-window.png");
}

// The comparison itself: a shop that is not drawn, or drawn see-through, fails it.
TEST_F(ReferenceScreens, AMissingOrSeeThroughWindowFailsTheComparison) {
  auto* shop = gameui::UIManager::Instance().ShowWindow<items::窗口_商城>(false);
  game.advance(0.5);
  game.screenshot("shop-ad-offers.png");
  if (testing_support::ReferenceImage::updating()) GTEST_SKIP() << "writing the references";

  const auto shot = game.dir() / "altered.png";
  std::string error;
  shop->content()->setAlpha(0.6F);
  ASSERT_TRUE(game.driver().screenshot(shot, error)) << error;
  EXPECT_NE(testing_support::ReferenceImage::compare(shot, "shop-ad-offers.png"), "")
      << "a see-through shop";
  shop->content()->setAlpha(1);
  shop->content()->setVisible(false);
  ASSERT_TRUE(game.driver().screenshot(shot, error)) << error;
  EXPECT_NE(testing_support::ReferenceImage::compare(shot, "shop-ad-offers.png"), "")
      << "a shop not drawn";
}

}  // namespace
