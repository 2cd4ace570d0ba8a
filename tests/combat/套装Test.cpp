// The set: bought only by a video watched to its reward, its bonus handed to the
// player, the window's rows and mark, and the saved purchase. The videos come from the
// local ad network, as in play.
#include "combat/套装.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ads/AdsFixture.h"
#include "combat/窗口_套装.h"
#include "platform/ui/List.h"
#include "platform/ui/Root.h"
#include "platform/ui/Text.h"
#include "progression/玩家.h"
#include "shell/Game.h"
#include "ui/UIManager.h"
#include "ui/bindings/Label_text.h"
#include "ui/bindings/TeShuLan.h"
#include "ui/bindings/TeShuitem.h"
#include "ui/bindings/ui_DanChuTiShi.h"
#include "ui/bindings/ui_Game.h"
#include "ui/bindings/ui_WanJia.h"

namespace {

using combat::套装;
using combat::窗口_套装;
using progression::属性字典;
using progression::属性类型;

// The four values sum to 2800, and combat power counts a tenth of that sum, which gives the 280
// that the purchase test expects.
const 属性字典 kSet{{属性类型::生命值, 2000},
                    {属性类型::攻击力, 500},
                    {属性类型::防御力, 250},
                    {属性类型::敏捷力, 50}};

class 套装Test : public ads_testing::AdsFixture {
 protected:
  // The settings go on to the ads fixture at construction, so a derived fixture can change how the
  // ad network behaves for all its tests.
  explicit 套装Test(std::vector<std::string> settings = {}) : AdsFixture(std::move(settings)) {}

  套装& set() { return 套装::GetInstance(); }
  progression::玩家& player() { return progression::玩家::GetInstance(); }

  // Opens the window from the player area's set button.
  窗口_套装& open() {
    tap(shell::Game::GetInstance()._uiGame->f_ui_玩家->f_特殊栏->f_套装);
    game_.advance(0.4);
    return *gameui::UIManager::Instance().GetWindow<窗口_套装>();
  }
  Main::Window_TaoZhuang& frame() {
    return *gameui::UIManager::Instance().GetWindow<窗口_套装>()->_Window_TaoZhuang;
  }
  void tap(ui::Node* node) { ASSERT_TRUE(ui::Root::current().click(*node)) << node->name(); }
  void buy() {
    tap(frame().f_btn_广告购买);
    settle();
  }

  std::vector<std::string> rows() {
    std::vector<std::string> texts;
    for (int i = 0; i < frame().f_list->numItems(); ++i)
      texts.push_back(frame().f_list->itemAt(i)->text());
    return texts;
  }
  std::vector<std::string> toasts() { return game_.toastTexts(); }
  std::string shownPower() { return game_.text("ui_Game.f_ui_玩家.f_text_战力"); }
};

TEST_F(套装Test, TheWindowShowsTheBonusAndNoMarkBeforeBuying) {
  open();
  EXPECT_EQ(rows(), (std::vector<std::string>{"生命值 ：2000", "攻击力 ：500", "防御力 ：250",
                                              "敏捷力 ：50"}));
  EXPECT_FALSE(frame().f_已购买->isVisible());
  EXPECT_TRUE(player().玩家数据().套装属性.empty());
}

TEST_F(套装Test, AVideoWatchedToTheEndBuysTheSetForTwoHundredEightyPower) {
  const int power0 = player().fun_战力计算();
  open();
  buy();
  EXPECT_FALSE(set().套装数据().是否购买) << "nothing before the video has paid out";
  watchToTheEnd();
  EXPECT_TRUE(set().套装数据().是否购买);
  EXPECT_EQ(player().玩家数据().套装属性, kSet);
  EXPECT_EQ(player().fun_战力计算(), power0 + 280);
  EXPECT_EQ(shownPower(), "战力：" + std::to_string(power0 + 280));
  EXPECT_TRUE(frame().f_已购买->isVisible());
  EXPECT_EQ(quota(ads::广告类型::套装).今日次数, 1);

  game_.advance(3);  // the earlier toasts have gone
  buy();
  EXPECT_EQ(overlay(), nullptr) << "a bought set asks for no video";
  EXPECT_EQ(toasts(), std::vector<std::string>{"已经购买"});
  EXPECT_EQ(quota(ads::广告类型::套装).今日次数, 1);
}

TEST_F(套装Test, AVideoClosedBeforeItsEndBuysNothing) {
  const int power0 = player().fun_战力计算();
  open();
  buy();
  game_.advance(0.5);
  tapOverlay("关闭");
  settle();
  settle();
  EXPECT_FALSE(set().套装数据().是否购买);
  EXPECT_TRUE(player().玩家数据().套装属性.empty());
  EXPECT_EQ(player().fun_战力计算(), power0);
  EXPECT_FALSE(frame().f_已购买->isVisible());
  EXPECT_EQ(toasts(), std::vector<std::string>{"广告观看失败"});
}

TEST_F(套装Test, TheBoughtSetAndItsBonusSurviveARestart) {
  open();
  buy();
  watchToTheEnd();
  const int power = player().fun_战力计算();
  game_.restart();  // no focus loss: the purchase was saved at once
  settle();
  EXPECT_TRUE(set().套装数据().是否购买);
  EXPECT_EQ(set().套装数据()._基础属性, kSet);
  EXPECT_EQ(player().玩家数据().套装属性, kSet);
  EXPECT_EQ(player().fun_战力计算(), power);
  open();
  EXPECT_TRUE(frame().f_已购买->isVisible());
}

// A network with no video to give: the failure comes without any overlay.
class 套装NoFillTest : public 套装Test {
 protected:
  // With no fill, buy() leads straight to the failure toast, the same text as for a video closed
  // early.
  套装NoFillTest() : 套装Test({"ads.fill=false"}) {}
};

TEST_F(套装NoFillTest, NoVideoToWatchBuysNothingAndSaysSo) {
  open();
  buy();
  settle();
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_FALSE(set().套装数据().是否购买);
  EXPECT_TRUE(player().玩家数据().套装属性.empty());
  EXPECT_EQ(toasts(), std::vector<std::string>{"广告观看失败"});
}

}  // namespace
