// The pet window drawn by the real software renderer, locked and then levelled, for a
// look by eye: set XIANTU_SCREENSHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include "combat/宠物.h"
#include "combat/窗口_宠物.h"
#include "platform/ui/Root.h"
#include "progression/货币.h"
#include "support/GameHarness.h"
#include "ui/UIManager.h"

namespace {

TEST(PetScreenshot, LockedThenUnlockedAndLevelled) {
  testing_support::GameHarness game{5, "pet-shot"};
  game.advance(0.5);
  auto* window = gameui::UIManager::Instance().ShowWindow<combat::窗口_宠物>(false);
  game.advance(0.5);
  game.screenshot("pet-locked.png");

  progression::货币::GetInstance().fun_增减货币(progression::货币类型::灵石, 1'000'000);
  for (int tap = 0; tap < 12; ++tap)
    ASSERT_TRUE(ui::Root::current().click(*(combat::宠物::GetInstance().宠物数据().是否解锁
                                                ? window->_Window_ChongWu->f_btn_升级
                                                : window->_Window_ChongWu->f_btn_未解锁)));
  game.advance(0.5);
  game.screenshot("pet-level-twelve.png");
  EXPECT_EQ(combat::宠物::GetInstance().宠物数据()._等级, 12);
}

}  // namespace
