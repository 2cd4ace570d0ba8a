// The pet: unlock and level-up prices, the attribute curve handed to the player, the
// window's pages and texts, and the saved pet.
#include "combat/宠物.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "combat/AttributeSets.h"
#include "combat/窗口_宠物.h"
#include "framework/Price.h"
#include "platform/ui/Controller.h"
#include "platform/ui/List.h"
#include "platform/ui/Root.h"
#include "platform/ui/Text.h"
#include "progression/玩家.h"
#include "progression/货币.h"
#include "shell/Game.h"
#include "support/GameHarness.h"
#include "support/PlacedBalance.h"
#include "support/PlacedRecord.h"
#include "ui/InformationBoxWindow.h"
#include "ui/UIManager.h"
#include "ui/bindings/TeShuLan.h"
#include "ui/bindings/TeShuitem.h"
#include "ui/bindings/ui_DanChuTiShi.h"
#include "ui/bindings/ui_Game.h"
#include "ui/bindings/ui_WanJia.h"

namespace {

using combat::宠物;
using combat::窗口_宠物;
using combat_testing::stats;
using progression::属性类型;

// The real game, headless, on a fresh save.
class 宠物Test : public ::testing::Test {
 protected:
  // The short advance lets the scene start before a test touches anything; restart() repeats it so
  // that a reloaded game is looked at in the same state.
  宠物Test() { game.advance(0.1); }
  void restart() {
    game.restart();
    game.advance(0.1);
  }

  宠物& pet() { return 宠物::GetInstance(); }
  // The pet's starting position; its attributes stay as they were until fun_重新获取数据.
  void setPet(bool unlocked, int level) {
    testing_support::editRecord(pet(), [&](combat::Data_宠物数据& record) {
      record.是否解锁 = unlocked;
      record._等级 = level;
    });
  }
  progression::玩家& player() { return progression::玩家::GetInstance(); }
  double stones() { return progression::货币::GetInstance().货币数据().灵石数量.Value(); }
  void setStones(double value) {
    testing_support::placeBalance(progression::货币::GetInstance(), progression::货币类型::灵石,
                                  value);
  }
  std::string shownPower() { return game.text("ui_Game.f_ui_玩家.f_text_战力"); }

  // Opens the window from the player area's pet button.
  窗口_宠物& open() {
    tap(shell::Game::GetInstance()._uiGame->f_ui_玩家->f_特殊栏->f_宠物);
    game.advance(0.4);
    return *gameui::UIManager::Instance().GetWindow<窗口_宠物>();
  }
  Main::Window_ChongWu& frame() {
    return *gameui::UIManager::Instance().GetWindow<窗口_宠物>()->_Window_ChongWu;
  }
  void tap(ui::Node* node) { ASSERT_TRUE(ui::Root::current().click(*node)) << node->name(); }
  // The page's button: unlock while locked, level up once unlocked.
  void tapButton() { tap(pet().宠物数据().是否解锁 ? frame().f_btn_升级 : frame().f_btn_未解锁); }

  std::vector<std::string> rows() {
    std::vector<std::string> texts;
    for (int i = 0; i < frame().f_list->numItems(); ++i)
      texts.push_back(frame().f_list->itemAt(i)->text());
    return texts;
  }
  std::vector<std::string> messageBoxes() { return game.messageBoxTexts(); }
  std::vector<std::string> toasts() { return game.toastTexts(); }

  testing_support::GameHarness game{1, "pet"};
};

TEST_F(宠物Test, AFreshPetIsLockedAtLevelOneAndTheWindowOffersTheUnlock) {
  open();
  EXPECT_EQ(frame().f_c1->selectedIndex(), 1);
  EXPECT_FALSE(frame().f_btn_升级->isVisible());
  EXPECT_TRUE(frame().f_btn_未解锁->isVisible());
  EXPECT_EQ(frame().title(), "宠物Lv1");
  EXPECT_EQ(rows(),
            (std::vector<std::string>{"生命值：60", "攻击力：20", "防御力：10", "敏捷力：5"}));
  EXPECT_EQ(frame().f_text_升级消耗->text(),
            "<img src='ui://xhsma3veyrvui' width='32' height='32'/>灵石：100");
  EXPECT_TRUE(player().玩家数据().宠物属性.empty()) << "a locked pet gives nothing";
}

TEST_F(宠物Test, UnlockingWithAHundredStonesLeavesNoneAndAddsNineCombatPower) {
  ASSERT_EQ(stones(), 100);
  const int power0 = player().fun_战力计算();
  open();
  tapButton();
  EXPECT_EQ(stones(), 0);
  EXPECT_TRUE(pet().宠物数据().是否解锁);
  EXPECT_EQ(pet().宠物数据()._等级, 1);
  EXPECT_EQ(frame().f_c1->selectedIndex(), 0);
  EXPECT_TRUE(frame().f_btn_升级->isVisible());
  EXPECT_EQ(player().玩家数据().宠物属性, stats(60, 20, 10, 5));
  EXPECT_EQ(player().fun_战力计算(), power0 + 9);
  EXPECT_EQ(shownPower(), "战力：" + std::to_string(power0 + 9));
}

TEST_F(宠物Test, TheLevelUpPriceFollowsTheLevel) {
  const struct {
    int level;
    int price;
  } cases[] = {{1, 100}, {2, 400}, {3, 600}, {4, 1200}, {10, 6000}, {100, 510000}, {998, 49900000}};
  for (const auto& c : cases) {
    setPet(pet().宠物数据().是否解锁, c.level);
    EXPECT_EQ(pet().fun_获取升级价格(), c.price) << c.level;
  }
}

// Levels come back from the save as they were written; a level past the last still gets its
// whole price (no 32-bit cut that would sell it cheap) or one out of reach.
TEST_F(宠物Test, TheLevelUpPriceHoldsPastWhat32BitsHold) {
  const struct {
    int level;
    std::int64_t price;
  } cases[] = {{999, 49'950'000},
               {6553, 6553LL * 100 * 3277},
               {10'000, 5'001'000'000},
               {2'147'483'647, framework::kPriceOutOfReach}};
  for (const auto& c : cases) {
    setPet(pet().宠物数据().是否解锁, c.level);
    EXPECT_EQ(pet().fun_获取升级价格(), c.price) << c.level;
  }
}

TEST_F(宠物Test, TheAttributesGrowLinearlyWithTheLevel) {
  for (const int level : {1, 2, 7, 500, 999}) {
    setPet(pet().宠物数据().是否解锁, level);
    pet().fun_重新获取数据();
    EXPECT_EQ(pet().宠物数据()._基础属性, stats(60 * level, 20 * level, 10 * level, 5 * level))
        << level;
  }
}

TEST_F(宠物Test, ALevelUpPaysThePriceAndHandsTheNewAttributesToThePlayer) {
  setStones(100 + 100 + 400);
  open();
  tapButton();  // unlock: 100
  const int power1 = player().fun_战力计算();
  tapButton();  // level 1 → 2: 100
  EXPECT_EQ(stones(), 400);
  EXPECT_EQ(pet().宠物数据()._等级, 2);
  EXPECT_EQ(player().玩家数据().宠物属性, stats(120, 40, 20, 10));
  EXPECT_EQ(player().fun_战力计算(), power1 + 10) << "190 / 10 in place of 95 / 10";
  EXPECT_EQ(shownPower(), "战力：" + std::to_string(power1 + 10));
  EXPECT_EQ(frame().title(), "宠物Lv2");
  EXPECT_EQ(rows(),
            (std::vector<std::string>{"生命值：120", "攻击力：40", "防御力：20", "敏捷力：10"}));
  EXPECT_EQ(frame().f_text_升级消耗->text(),
            "<img src='ui://xhsma3veyrvui' width='32' height='32'/>灵石：400");

  tapButton();  // level 2 → 3: 400
  EXPECT_EQ(stones(), 0);
  EXPECT_EQ(pet().宠物数据()._等级, 3);
  EXPECT_EQ(frame().f_text_升级消耗->text(),
            "<img src='ui://xhsma3veyrvui' width='32' height='32'/>灵石：600");
}

TEST_F(宠物Test, ShortOfStonesNothingChangesAndTheBoxOffersTheShop) {
  const struct {
    const char* name;
    bool unlocked;
    int level;
    double stones;
  } cases[] = {{"Unlock", false, 1, 99}, {"LevelUp", true, 4, 1199}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (ui::Window* w : ui::Root::current().windows())
      w->hide();  // the boxes, and the pet window so that the next opening redraws it
    game.advance(0.5);
    setPet(c.unlocked, c.level);
    pet().fun_重新获取数据();
    testing_support::editRecord(player(), [](auto& record) { record.宠物属性.clear(); });
    setStones(c.stones);
    open();
    tapButton();
    EXPECT_EQ(stones(), c.stones);
    EXPECT_EQ(pet().宠物数据().是否解锁, c.unlocked);
    EXPECT_EQ(pet().宠物数据()._等级, c.level);
    EXPECT_TRUE(player().玩家数据().宠物属性.empty());
    EXPECT_EQ(messageBoxes(), std::vector<std::string>{"灵石不足，前往商店购买灵石"});
  }
}

// The rule itself, with no window open: what each tap pays and what it changes.
TEST_F(宠物Test, TheSystemUnlocksAndLevelsUpWithoutTheWindow) {
  using 结果 = 宠物::升级结果;
  const struct {
    const char* name;
    bool unlocked;
    int level;
    double stones;
    结果 outcome;
    double stonesAfter;
    bool unlockedAfter;
    int levelAfter;
  } cases[] = {
      {"UnlockPaysAHundred", false, 1, 150, 结果::完成, 50, true, 1},
      {"UnlockShortOfStones", false, 1, 99, 结果::灵石不足, 99, false, 1},
      {"LevelUpPaysThePrice", true, 2, 450, 结果::完成, 50, true, 3},
      {"LevelUpShortOfStones", true, 4, 1199, 结果::灵石不足, 1199, true, 4},
      {"TheHighestLevelStays", true, 999, 1e12, 结果::最高等级, 1e12, true, 999},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setPet(c.unlocked, c.level);
    pet().fun_重新获取数据();
    testing_support::editRecord(player(), [](auto& record) { record.宠物属性.clear(); });
    setStones(c.stones);
    EXPECT_EQ(pet().fun_升级解锁(), c.outcome);
    EXPECT_EQ(stones(), c.stonesAfter);
    EXPECT_EQ(pet().宠物数据().是否解锁, c.unlockedAfter);
    EXPECT_EQ(pet().宠物数据()._等级, c.levelAfter);
    const bool bought = c.outcome == 结果::完成;
    EXPECT_EQ(player().玩家数据().宠物属性.empty(), !bought);
    if (bought) {
      EXPECT_EQ(player().玩家数据().宠物属性, pet().宠物数据()._基础属性);
    }
  }
}

TEST_F(宠物Test, AtTheHighestLevelTheLevelUpOnlyToasts) {
  setPet(true, 999);
  pet().fun_重新获取数据();
  setStones(1e9);
  open();
  EXPECT_EQ(frame().title(), "宠物Lv999");
  tapButton();
  EXPECT_EQ(pet().宠物数据()._等级, 999);
  EXPECT_EQ(stones(), 1e9);
  EXPECT_EQ(toasts(), std::vector<std::string>{"已经是最高等级"});
  EXPECT_TRUE(messageBoxes().empty());
}

TEST_F(宠物Test, ThePetAndWhatItGivesThePlayerSurviveARestart) {
  setStones(100 + 100 + 400);
  open();
  tapButton();
  tapButton();
  tapButton();
  const int power = player().fun_战力计算();
  restart();  // no focus loss: each purchase was saved with its stones
  EXPECT_TRUE(pet().宠物数据().是否解锁);
  EXPECT_EQ(pet().宠物数据()._等级, 3);
  EXPECT_EQ(pet().宠物数据()._基础属性, stats(180, 60, 30, 15));
  EXPECT_EQ(player().玩家数据().宠物属性, stats(180, 60, 30, 15));
  EXPECT_EQ(player().fun_战力计算(), power);
  EXPECT_EQ(stones(), 0);
  EXPECT_EQ(game.record("宠物数据")["_等级"], 3);
}

}  // namespace
