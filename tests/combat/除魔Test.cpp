// The boss ladder: the duel's turns and outcome, the price of a challenge, the ladder's
// steps, the window's refresh while it is open, and the saved boss.
#include "combat/除魔.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "combat/AttributeSets.h"
#include "combat/窗口_除魔.h"
#include "combat/除妖.h"
#include "items/窗口_商城.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scheduler.h"
#include "platform/ui/List.h"
#include "platform/ui/Loader.h"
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
#include "ui/bindings/ui_DiBu.h"
#include "ui/bindings/ui_Game.h"

namespace {

using combat::窗口_除魔;
using combat::除魔;
using combat_testing::stats;
using progression::属性字典;
using progression::属性类型;

// The real game, headless, with the slaying loop held still so that only the duel pays
// energy, and a player whose final attributes are exactly what a test sets.
class 除魔Test : public ::testing::Test {
 protected:
  // The game member has its own initialiser and is built before this body runs, so start() can
  // already advance it.
  除魔Test() { start(); }

  void start() {
    game.advance(0.1);
    testing_support::editRecord(combat::除妖::GetInstance(),
                                [&](combat::Data_除妖数据& record) { record.是否在除妖 = true; });
    game.advance(3);  // the fight under way ends; no other starts
  }
  void restart() {
    game.restart();
    start();
  }

  除魔& ladder() { return 除魔::GetInstance(); }
  const progression::Data_玩家数据& player() { return progression::玩家::GetInstance().玩家数据(); }
  // A starting state, placed as a load would place it.
  template <class Edit>
  void editPlayer(Edit edit) {
    testing_support::editRecord(progression::玩家::GetInstance(), edit);
  }
  progression::货币& currency() { return progression::货币::GetInstance(); }
  double stones() { return currency().货币数据().灵石数量.Value(); }
  double energy() { return currency().货币数据().能量数量.Value(); }
  void setStones(double value) {
    testing_support::placeBalance(currency(), progression::货币类型::灵石, value);
  }

  void setPlayer(const 属性字典& own) {
    editPlayer([&](auto& record) {
      record.玩家属性 = own;
      record.宠物属性.clear();
      record.套装属性.clear();
      record.装备栏.clear();
    });
  }
  void setBoss(const 属性字典& boss) {
    testing_support::editRecord(ladder(), [&](combat::Data_除魔数据& record) {
      record.属性 = boss;
      record.是否创建 = true;
    });
  }
  void setStep(int id) {
    testing_support::editRecord(ladder(), [id](combat::Data_除魔数据& record) { record.ID = id; });
  }

  窗口_除魔& open() {
    auto* window = gameui::UIManager::Instance().ShowWindow<窗口_除魔>(false);
    game.advance(0.4);  // past "show"
    return *window;
  }
  窗口_除魔& window() { return *gameui::UIManager::Instance().GetWindow<窗口_除魔>(); }
  Main::Window_ChuMo& frame() { return *window()._Window_ChuMo; }
  bool showing() {
    auto* w = gameui::UIManager::Instance().GetWindow<窗口_除魔>();
    return w && w->isShowing();
  }

  // ASSERT_TRUE returns from the function it stands in, so a failed tap ends only this helper and
  // the test goes on.
  void tap(ui::Node* node) { ASSERT_TRUE(ui::Root::current().click(*node)) << node->name(); }
  // Taps the challenge button and runs the duel to its end; the seconds it took.
  double fight() {
    tap(frame().f_btn_除魔);
    double seconds = 0;
    // The limit turns a duel that never settles into a failed check instead of an endless loop.
    while (window().fun_战斗中() && seconds < 600) {
      game.advance(0.1);
      seconds += 0.1;
    }
    EXPECT_FALSE(window().fun_战斗中()) << "the duel never ended";
    game.advance(0.4);  // past "hide"
    return seconds;
  }

  std::vector<std::string> messageBoxes() { return game.messageBoxTexts(); }
  void closeBoxes() {
    for (ui::Window* w : ui::Root::current().windows())
      if (dynamic_cast<gameui::InformationBoxWindow*>(w)) w->hide();
    game.advance(0.5);
  }
  gameui::InformationBoxWindow* topBox() {
    for (ui::Window* w : ui::Root::current().windows())
      if (auto* box = dynamic_cast<gameui::InformationBoxWindow*>(w); box && !box->closing())
        return box;
    return nullptr;
  }
  std::vector<std::string> rows(ui::List* list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list->numItems(); ++i)
      texts.push_back(list->itemAt(i)->text());
    return texts;
  }

  testing_support::GameHarness game{3, "boss"};
};

// ---- the duel ----

TEST_F(除魔Test, DuelsRunTheirTurnsToTheOutcomeTheAttributesGive) {
  const struct Case {
    const char* name;
    属性字典 player;
    属性字典 boss;
    bool won;
    int playerLeft;
    int bossLeft;
  } cases[] = {
      // Power 300 against 265: each player strike takes 17 + (700 − 325) = 392; the
      // faster boss strikes first for 5 + (600 − 300) = 305, four times.
      {"AheadInPowerBehindInSpeed", stats(1800, 700, 300, 200), stats(1500, 600, 325, 225), true,
       1800 - 4 * 305, 0},
      // Equal agility: the player strikes first, 5 + 400 = 405; the boss 5 + 500 = 505.
      {"EqualAgilityPlayerFirst", stats(1000, 500, 100, 300), stats(1000, 600, 100, 300), false, 0,
       1000 - 2 * 405},
      // The boss's defence beats the attack: each player strike heals it by
      // 215 + (100 − 400) = −85, while the boss takes 205 a strike for 25 strikes.
      {"WeakAttackHealsTheBoss", stats(5000, 100, 1000, 900), stats(1000, 1200, 400, 100), false, 0,
       1000 + 25 * 85},
      // Neither side can hurt the other: the first round settles it as a defeat.
      {"NobodyCanHurtAnybody", stats(1000, 100, 1000, 100), stats(1000, 100, 1000, 100), false,
       1000 + 900, 1000 + 900},
      // One hit point a strike on 150 while the boss cannot hurt (5 + 100 − 105 = 0): a
      // winning duel of 299 turns, far past any turn limit, is won.
      {"ALongDuelTheBossCannotHurt", stats(1000, 161, 105, 100), stats(150, 100, 200, 100), true,
       1000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    closeBoxes();
    setPlayer(c.player);
    setBoss(c.boss);
    setStep(4);
    setStones(1000);
    const double energy0 = energy();
    EXPECT_EQ(除魔::fun_预计胜利(progression::玩家::GetInstance().fun_战力计算(),
                                 progression::玩家::GetInstance().fun_获取最终属性(),
                                 ladder().fun_获取基础战力(c.boss), c.boss),
              c.won)
        << "played out at once, the duel ends as on screen";
    open();
    fight();
    EXPECT_EQ(window().玩家血量, c.playerLeft);
    EXPECT_EQ(window().敌人血量, c.bossLeft);
    EXPECT_EQ(stones(), 800) << "the challenge costs 200 whatever the outcome";
    EXPECT_FALSE(showing()) << "the window closes after the duel";
    EXPECT_FALSE(frame().f_closeButton->grayed());
    EXPECT_TRUE(frame().f_btn_除魔->touchable());
    if (c.won) {
      EXPECT_EQ(messageBoxes(),
                std::vector<std::string>{"战斗结束 , 您胜利了! 恭喜您获得奖励 : 能量 + 50"});
      EXPECT_EQ(energy(), energy0 + 50);
      EXPECT_EQ(ladder().除魔数据().ID, 5);
      EXPECT_FALSE(ladder().除魔数据().是否创建) << "the next boss is made at the next opening";
    } else {
      EXPECT_EQ(messageBoxes(),
                std::vector<std::string>{"战斗结束 , 失败了!，请提升战力后在来挑战吧!"});
      EXPECT_EQ(energy(), energy0);
      EXPECT_EQ(ladder().除魔数据().ID, 4);
      EXPECT_EQ(ladder().除魔数据().属性, c.boss) << "the same boss waits";
    }
  }
}

// The duel's rules themselves, with no window open.
TEST_F(除魔Test, AStrikeDealsHalfTheLeadOrFiveWhenBehindPlusTheAttackOverTheDefence) {
  const struct {
    const char* name;
    int attackerPower;
    int defenderPower;
    int attack;
    int defence;
    int damage;
  } cases[] = {
      {"Ahead", 100, 50, 30, 10, 25 + 20},
      {"Level", 50, 50, 30, 10, 0 + 20},
      {"BehindFive", 40, 50, 30, 10, 5 + 20},
      {"DefenceAboveAttack", 40, 50, 10, 20, 5 - 10},
      {"ClampedToInt", std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
       std::numeric_limits<int>::max(), 0, std::numeric_limits<int>::max()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(除魔::fun_伤害(c.attackerPower, c.defenderPower, stats(1, c.attack, c.defence, 1),
                             stats(1, c.attack, c.defence, 1)),
              c.damage);
  }
}

TEST_F(除魔Test, TheSystemChargesTheChallengeAndPaysAVictoryWithoutTheWindow) {
  setStones(除魔::k除魔灵石 - 1);
  EXPECT_FALSE(ladder().fun_支付挑战());
  EXPECT_EQ(stones(), 除魔::k除魔灵石 - 1);
  setStones(除魔::k除魔灵石);
  EXPECT_TRUE(ladder().fun_支付挑战());
  EXPECT_EQ(stones(), 0);

  const int step = ladder().除魔数据().ID;
  const double before = energy();
  EXPECT_EQ(ladder().fun_胜利(), ladder().除魔数据().获得能量);
  EXPECT_EQ(energy(), before + ladder().除魔数据().获得能量);
  EXPECT_EQ(ladder().除魔数据().ID, step + 1);
  EXPECT_FALSE(ladder().除魔数据().是否创建) << "the next boss is drawn when it next waits";
  ladder().fun_失败();
  EXPECT_EQ(ladder().除魔数据().ID, step + 1) << "a defeat leaves the ladder where it is";
}

TEST_F(除魔Test, DuringTheDuelTheButtonsAreLockedAndTurnsAlternateEverySecond) {
  setPlayer(stats(1800, 700, 300, 200));
  setBoss(stats(1500, 600, 325, 225));
  // Exactly the price of one challenge, the smallest amount that is accepted.
  setStones(200);
  open();
  tap(frame().f_btn_除魔);
  EXPECT_TRUE(frame().f_closeButton->grayed());
  EXPECT_FALSE(frame().f_closeButton->touchable());
  EXPECT_TRUE(frame().f_btn_除魔->grayed());
  EXPECT_FALSE(frame().f_btn_除魔->touchable());

  // The bar needs half a second to fill. The checks at 0.45 s and 0.55 s enclose the first strike.
  game.advance(0.45);
  EXPECT_EQ(window().玩家血量, 1800) << "nothing is struck before the bar is full";
  game.advance(0.1);
  EXPECT_EQ(window().玩家血量, 1800 - 305) << "the faster boss strikes first";
  EXPECT_EQ(frame().f_bar_玩家hp->value(), 1800 - 305);
  EXPECT_EQ(window().敌人血量, 1500);
  // The strike's transition, then the other side's half second.
  game.advance(frame().f_敌人攻击->duration() + 0.5);
  EXPECT_EQ(window().敌人血量, 1500 - 392);
  EXPECT_EQ(frame().f_bar_敌人hp->value(), 1500 - 392);
  EXPECT_TRUE(window().fun_战斗中());
}

TEST_F(除魔Test, ShortOfStonesNothingChangesAndTheBoxOffersTheShop) {
  setPlayer(stats(1800, 700, 300, 200));
  setBoss(stats(1500, 600, 325, 225));
  setStones(199);
  open();
  tap(frame().f_btn_除魔);
  EXPECT_EQ(stones(), 199);
  EXPECT_FALSE(window().fun_战斗中());
  EXPECT_FALSE(frame().f_closeButton->grayed());
  game.advance(1);
  EXPECT_EQ(window().玩家血量, 1800);
  EXPECT_EQ(messageBoxes(), std::vector<std::string>{"除魔灵石不足!是否打开商城购买"});

  gameui::InformationBoxWindow* box = topBox();
  ASSERT_NE(box, nullptr);
  tap(box->content()->f_frame->f_btn_确定);
  game.advance(0.5);
  auto* shop = gameui::UIManager::Instance().GetWindow<items::窗口_商城>();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->isShowing());
}

// ---- the ladder ----

TEST_F(除魔Test, EachStepDrawsItsBossFromTheStepsRanges) {
  const struct Range {
    属性类型 type;
    int baseMin, baseMax, stepMin, stepMax, factor;
  } ranges[] = {{属性类型::生命值, 900, 999, 150, 199, 2},
                {属性类型::攻击力, 300, 399, 150, 199, 2},
                {属性类型::防御力, 100, 199, 150, 199, 1},
                {属性类型::敏捷力, 200, 299, 150, 199, 1}};
  for (const int id : {1, 2, 10, 50}) {
    setStep(id);
    for (int draw = 0; draw < 50; ++draw) {
      ladder().fun_创建敌人();
      const 属性字典& boss = ladder().除魔数据().属性;
      ASSERT_EQ(boss.size(), 4U);
      for (const Range& r : ranges) {
        const int value = boss.at(r.type);
        EXPECT_GE(value, r.baseMin + id * r.stepMin * r.factor) << id;
        EXPECT_LE(value, r.baseMax + id * r.stepMax * r.factor) << id;
      }
    }
    EXPECT_TRUE(ladder().除魔数据().是否创建);
    EXPECT_EQ(ladder().除魔数据().除魔灵石, 200);
    EXPECT_EQ(ladder().除魔数据().获得能量, 50);
  }
}

// The autoplayer weighs a duel before it opens the window: the boss it weighed is the one
// that waits, drawn once and stored by the end of the frame.
TEST_F(除魔Test, TheBossAPredictionDrawsIsTheOneThatWaitsAndIsStored) {
  testing_support::editRecord(ladder(), [](combat::Data_除魔数据& record) {
    record.ID = 3;
    record.是否创建 = false;
  });
  ladder().fun_预计胜利();
  ASSERT_TRUE(ladder().除魔数据().是否创建);
  const 属性字典 drawn = ladder().除魔数据().属性;
  game.advance(0.1);
  const auto stored = game.record("除魔数据");
  EXPECT_EQ(stored["ID"], 3);
  EXPECT_EQ(stored["是否创建"], true);
  EXPECT_EQ(stored["属性"]["生命值"], drawn.at(属性类型::生命值));
  ladder().fun_预计胜利();
  EXPECT_EQ(ladder().除魔数据().属性, drawn) << "weighed again, not drawn again";
  open();
  EXPECT_EQ(frame().f_bar_敌人hp->max(), drawn.at(属性类型::生命值)) << "the window shows it";
}

TEST_F(除魔Test, AVictoryBringsAStrongerBossAtTheNextOpening) {
  ASSERT_EQ(ladder().除魔数据().ID, 1) << "a fresh game starts at the first step";
  setPlayer(stats(1'000'000, 100'000, 100'000, 10'000));
  setStones(200);
  open();
  const 属性字典 first = ladder().除魔数据().属性;
  fight();
  EXPECT_EQ(ladder().除魔数据().ID, 2);
  EXPECT_EQ(ladder().除魔数据().属性, first) << "not redrawn before the window opens";

  game.advance(3);
  open();
  EXPECT_TRUE(ladder().除魔数据().是否创建);
  EXPECT_NE(ladder().除魔数据().属性, first);
  // Step 2's weakest boss has more health than step 1's strongest.
  EXPECT_GE(ladder().除魔数据().属性.at(属性类型::生命值), 900 + 2 * 150 * 2);
  EXPECT_EQ(frame().f_text_敌人战力->plainText(),
            "战力：" + std::to_string(ladder().fun_获取基础战力(ladder().除魔数据().属性)));
  EXPECT_EQ(frame().f_bar_敌人hp->value(), ladder().除魔数据().属性.at(属性类型::生命值));
  EXPECT_EQ(frame().f_bar_玩家hp->value(), 1'000'000) << "hit points are full at each opening";
}

// ---- what the window shows ----

TEST_F(除魔Test, EachStepShowsItsOwnDemonTheSameAtEveryOpening) {
  const auto names = engine::Runtime::current().resources().list("Res/妖兽");
  ASSERT_GE(names.size(), 2u) << "the game ships several demons";
  const int count = static_cast<int>(names.size());
  for (const int id : {1, 2, count + 1}) {
    SCOPED_TRACE(id);
    setStep(id);
    setBoss(stats(1000, 300, 100, 200));
    open();
    const std::string expected = "Res/妖兽/" + names[static_cast<std::size_t>((id - 1) % count)];
    EXPECT_EQ(frame().f_icon_敌人->url(), expected);
    window().hide();
    game.advance(0.5);
    open();
    EXPECT_EQ(frame().f_icon_敌人->url(), expected) << "the same demon waits at that step";
    window().hide();
    game.advance(0.5);
  }
}

TEST_F(除魔Test, TheWindowShowsBothSidesThePriceAndTheReward) {
  setPlayer(stats(1800, 700, 300, 200));
  setBoss(stats(12345, 600, 325, 225));
  open();
  EXPECT_EQ(frame().f_text_玩家战力->plainText(), "战力：300");
  // The sum is 13495, and a tenth of it truncates to 1349.
  EXPECT_EQ(frame().f_text_敌人战力->plainText(), "战力：1349");
  EXPECT_EQ(frame().f_text_除魔价格->text(),
            "<img src='ui://xhsma3veyrvui' width='32' height='32'/>200");
  EXPECT_EQ(frame().f_text_奖励->text(), "获得能量+50");
  // Values from a thousand up are shortened with a k and at most two decimals, so 1800 shows as
  // 1.8k and 12345 is rounded to 12.35k. Smaller ones are written out.
  EXPECT_EQ(
      rows(frame().f_list_玩家属性),
      (std::vector<std::string>{"生命值 : 1.8k", "攻击力 : 700", "防御力 : 300", "敏捷力 : 200"}));
  EXPECT_EQ(rows(frame().f_list_敌人属性),
            (std::vector<std::string>{"生命值 : 12.35k", "攻击力 : 600", "防御力 : 325",
                                      "敏捷力 : 225"}));
  EXPECT_EQ(frame().f_bar_进度->value(), 0);
  EXPECT_EQ(frame().f_bar_进度->max(), 1);
}

TEST_F(除魔Test, TheWindowRefreshesEverySecondWhileOpenAndTheTimerStopsWhenItCloses) {
  setPlayer(stats(1800, 700, 300, 200));
  open();
  EXPECT_TRUE(ladder().fun_正在刷新());
  editPlayer([&](auto& record) { record.玩家属性[属性类型::攻击力] = 1700; });
  game.advance(1.1);
  EXPECT_EQ(frame().f_text_玩家战力->plainText(), "战力：400");

  tap(frame().f_closeButton);
  EXPECT_FALSE(ladder().fun_正在刷新());
  game.advance(0.5);
  editPlayer([&](auto& record) { record.玩家属性[属性类型::攻击力] = 2700; });
  game.advance(3);
  EXPECT_EQ(frame().f_text_玩家战力->plainText(), "战力：400") << "a closed window is not redrawn";

  open();
  EXPECT_EQ(frame().f_text_玩家战力->plainText(), "战力：500");
  EXPECT_TRUE(ladder().fun_正在刷新());
}

TEST_F(除魔Test, OpeningOnlySetsTheRedDotFlagTheDotGoesAtTheNextRefresh) {
  editPlayer([&](auto& record) { record.等级 = 10; });
  shell::Game::GetInstance().fun_检测是否全部解锁();
  auto* button = shell::Game::GetInstance()._uiGame->f_ui_底部->f_btn_除魔;
  ASSERT_TRUE(button->f_image_红点->isVisible()) << "a newly unlocked feature shows its dot";

  tap(button);
  game.advance(0.4);
  EXPECT_TRUE(showing()) << "the bottom bar's button opens the window";
  EXPECT_TRUE(player().功能开启.at(progression::功能类型::精怪).第一次是否显示红点);
  EXPECT_TRUE(button->f_image_红点->isVisible());
  shell::Game::GetInstance().fun_解锁刷新();
  EXPECT_FALSE(button->f_image_红点->isVisible());
}

// ---- the saved boss ----

TEST_F(除魔Test, ALostBossWaitsUnchangedAcrossARestartAndAWonStepIsKept) {
  setPlayer(stats(100, 1, 1, 1));
  setStones(400);
  setStep(7);
  ladder().fun_创建敌人();
  const 属性字典 boss = ladder().除魔数据().属性;
  open();
  fight();
  game.focusLost();
  restart();
  EXPECT_EQ(ladder().除魔数据().ID, 7);
  EXPECT_EQ(ladder().除魔数据().属性, boss);
  EXPECT_TRUE(ladder().除魔数据().是否创建);
  EXPECT_EQ(game.record("除魔数据")["ID"], 7);

  setPlayer(stats(10'000'000, 1'000'000, 1'000'000, 1'000'000));
  open();
  EXPECT_EQ(ladder().除魔数据().属性, boss) << "the waiting boss is shown, not a new one";
  fight();
  restart();  // saved with the victory, no focus loss needed
  EXPECT_EQ(ladder().除魔数据().ID, 8);
  EXPECT_FALSE(ladder().除魔数据().是否创建);
}

}  // namespace
