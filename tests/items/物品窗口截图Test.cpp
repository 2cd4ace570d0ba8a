// The shop, the quantity dialog, the inventory, the sell window and the lottery drawn by
// the real software renderer, for a look by eye: set XIANTU_SCREENSHOT_DIR to keep them.
#include <gtest/gtest.h>

#include "items/抽奖.h"
#include "items/洞府.h"
#include "items/窗口_出售.h"
#include "items/窗口_商城.h"
#include "items/窗口_抽奖.h"
#include "items/窗口_数量选择.h"
#include "items/窗口_洞府.h"
#include "platform/ui/Root.h"
#include "platform/ui/TextInput.h"
#include "progression/货币.h"
#include "support/GameHarness.h"
#include "support/PlacedBalance.h"
#include "ui/InformationBoxWindow.h"
#include "ui/UIManager.h"
#include "ui/bindings/Window_ShangCheng.h"
#include "ui/bindings/Window_ShuLiangXuanZe.h"

namespace {

using namespace items;

TEST(ItemWindowsScreenshot, ShopDialogInventorySellAndLotteryAreDrawn) {
  testing_support::GameHarness game;
  game.advance(0.5);
  auto& manager = gameui::UIManager::Instance();
  testing_support::placeBalance(progression::货币::GetInstance(), progression::货币类型::灵石,
                                12345);
  testing_support::placeBalance(progression::货币::GetInstance(), progression::货币类型::能量, 100);
  auto& cave = 洞府::GetInstance();
  cave.fun_增减物品("灵草", 150);
  cave.fun_增减物品("练气丹", 7);
  cave.fun_增减物品("灵果", 23);
  cave.fun_增减物品("仙人丹", 1);

  auto* shop = manager.ShowWindow<窗口_商城>(false);
  game.advance(0.5);
  game.screenshot("items-shop-ad-offers.png");
  shop->_Window_ShangCheng->f_c1->setSelectedPage("普通商城");
  game.advance(0.2);
  game.screenshot("items-shop-goods.png");

  auto* dialog = manager.ShowWindow<窗口_数量选择>(false);
  dialog->fun_刷新数据(*cave.fun_查找物品("灵芝"), true);
  game.advance(0.5);
  game.screenshot("items-dialog-empty.png");
  dialog->_Window_ShuLiangXuanZe->f_input_数量->setText("3");
  dialog->fun_出售购买();
  game.advance(0.5);
  game.screenshot("items-dialog-bought.png");
  manager.HideWindow<窗口_数量选择>(false);
  manager.HideWindow<窗口_商城>(false);
  game.advance(0.5);
  for (ui::Window* window : ui::Root::current().windows()) {
    if (dynamic_cast<gameui::InformationBoxWindow*>(window)) window->hide();
  }
  game.advance(0.5);

  manager.ShowWindow<窗口_洞府>(false);
  game.advance(0.5);
  game.screenshot("items-inventory.png");
  auto* selling = manager.ShowWindow<窗口_出售>(false);
  (void)selling;
  game.advance(0.5);
  game.screenshot("items-sell.png");
  auto* sellDialog = manager.ShowWindow<窗口_数量选择>(false);
  sellDialog->fun_刷新数据(*cave.fun_查找物品("灵草"), false);
  game.advance(0.5);
  game.screenshot("items-dialog-sell.png");
  manager.HideWindow<窗口_数量选择>(false);
  manager.HideWindow<窗口_出售>(false);
  manager.HideWindow<窗口_洞府>(false);
  game.advance(0.5);

  auto* lottery = manager.ShowWindow<窗口_抽奖>(false);
  game.advance(0.5);
  game.screenshot("items-lottery.png");
  lottery->点击抽奖();
  game.advance(1.05);
  game.screenshot("items-lottery-drawing.png");
  game.advance(3);
  game.screenshot("items-lottery-prize.png");
}

}  // namespace
