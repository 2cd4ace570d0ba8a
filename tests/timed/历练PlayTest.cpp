// Expeditions on the real game, headless: the window opened from the bottom bar, a few
// minutes of runs and claims with it open, and a run carried across a restart.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "progression/玩家.h"
#include "progression/货币.h"
#include "shell/Game.h"
#include "support/GameHarness.h"
#include "support/PlacedRecord.h"
#include "timed/历练.h"

namespace {

constexpr const char* kExpeditionButton = "ui_Game.f_ui_底部.f_btn_历练";
constexpr const char* kDragonPeakRow = "窗口_历练.f_frame.f_list.#0";

// A player at level 5, where the feature 副本 unlocks, whose pet lifts the combat power
// to the second place's need.
class 历练PlayTest : public ::testing::Test {
 protected:
  历练PlayTest() : game(7, "expedition") {
    game.advance(0.1);
    auto& player = progression::玩家::GetInstance();
    testing_support::editRecord(player, [](auto& record) {
      record.等级 = 5;
      record.宠物属性[progression::属性类型::生命值] = 10000;
    });
    shell::Game::GetInstance().fun_检测是否全部解锁();
  }

  const timed::Data_历练存储数据& row(std::size_t index) {
    return timed::历练::GetInstance().数据()[index];
  }
  double stones() { return progression::货币::GetInstance().货币数据().灵石数量.Value(); }
  void openWindow() {
    game.click(kExpeditionButton);
    game.advance(0.5);
    ASSERT_TRUE(game.dump("窗口_历练").value("visible", false));
  }

  testing_support::GameHarness game;
};

TEST_F(历练PlayTest, FourMinutesOfRunsAndClaimsWithTheWindowOpen) {
  openWindow();
  EXPECT_TRUE(progression::玩家::GetInstance()
                  .玩家数据()
                  .功能开启.at(progression::功能类型::副本)
                  .第一次是否显示红点);
  int claims = 0;
  double paidStones = 0;
  for (int second = 0; second < 240; ++second) {
    if (row(0).是否完成) {
      paidStones += row(0).获得灵石;
      game.click(std::string(kDragonPeakRow) + ".f_btn_普通领取");
      ++claims;
    } else if (row(0).任务总时间 == 0) {
      game.click(std::string(kDragonPeakRow) + ".f_btn_历练一次");
    }
    game.advance(1);
  }
  // Each round is a ten-second run, a second to claim and a second to start again.
  EXPECT_GE(claims, 18);
  EXPECT_LE(claims, 22);
  std::printf("[ figures  ] %d claims of 龙之山峰 in 240 s, %.0f spirit stones\n", claims,
              paidStones);

  // The second place, started ten-fold, and left running for the screenshot.
  game.click("窗口_历练.f_frame.f_list.#1.f_btn_历练十次");
  game.advance(0.5);
  EXPECT_EQ(game.text("InformationBoxWindow.f_frame.f_text_conter"), "历练十次需要消耗灵石160");
  const double before = stones();
  game.click("InformationBoxWindow.f_frame.f_btn_确定");
  game.advance(5);
  EXPECT_EQ(stones(), before - 160);
  EXPECT_EQ(row(1).任务总时间, 200);
  const auto bar = game.dump("窗口_历练.f_frame.f_list.#1.f_bar_进度");
  EXPECT_EQ(bar.value("max", 0.0), 200);
  EXPECT_GE(bar.value("value", 0.0), 4);
  game.screenshot("历练.png");
}

TEST_F(历练PlayTest, ARunCarriesOnAfterARestartAndTheListStaysTen) {
  openWindow();
  game.click(std::string(kDragonPeakRow) + ".f_btn_历练一次");
  game.advance(4);
  const int ran = row(0).当前时间;
  ASSERT_GE(ran, 3);
  game.focusLost();
  game.restart();
  game.advance(0.1);
  ASSERT_EQ(timed::历练::GetInstance().数据().size(), 10U) << "the loaded rows get no duplicates";
  EXPECT_EQ(row(0).任务总时间, 10);
  EXPECT_EQ(row(0).当前时间, ran) << "time away does not count";
  EXPECT_EQ(row(0).历练.需要战力, 120) << "the definitions are rebuilt";

  int seconds = 0;
  while (!row(0).是否完成 && seconds < 30) {
    game.advance(1);
    ++seconds;
  }
  EXPECT_EQ(seconds, 10 - ran) << "the run ends after the seconds it had left";
  game.focusLost();
  game.restart();
  game.advance(0.1);
  EXPECT_TRUE(row(0).是否完成) << "a pending reward survives a restart";
  const int experience = row(0).获得经验;
  EXPECT_GE(experience, 20);
  openWindow();
  EXPECT_EQ(game.dump(std::string(kDragonPeakRow) + ".f_c1").value("page", -1), 1)
      << "the claim page";
  game.screenshot("历练_待领取.png");
}

}  // namespace
