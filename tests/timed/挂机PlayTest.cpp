// Idle production on the real game, headless: the window opened from the slaying panel,
// a few minutes of play with it open, and the record across a restart.
#include <gtest/gtest.h>

#include <string>

#include "platform/store/SqliteStore.h"
#include "progression/玩家.h"
#include "progression/货币.h"
#include "shell/Game.h"
#include "support/GameHarness.h"
#include "support/PlacedRecord.h"
#include "timed/挂机.h"

namespace {

constexpr const char* kIdleButton = "ui_Game.f_ui_除妖.f_btn_挂机";
// Rows count from zero, so #1 is the second producer, the one that pays spirit stones.
constexpr const char* kStoneRow = "窗口_挂机.f_frame.f_list.#1";

// A player at level 3, where the feature 挂机 unlocks.
class 挂机PlayTest : public ::testing::Test {
 protected:
  挂机PlayTest() : game(5, "idle") {
    game.advance(0.1);
    // Raises the level first and then runs the unlock check, which opens the feature for this
    // player.
    reachIdleLevel();
  }

  void reachIdleLevel() {
    testing_support::editRecord(progression::玩家::GetInstance(),
                                [](auto& record) { record.等级 = 3; });
    shell::Game::GetInstance().fun_检测是否全部解锁();
  }
  double stones() { return progression::货币::GetInstance().货币数据().灵石数量.Value(); }
  const timed::Data_挂机存储数据& data() { return timed::挂机::GetInstance().数据(); }

  testing_support::GameHarness game;
};

TEST_F(挂机PlayTest, ThreeMinutesWithTheWindowOpenPayEveryCycleAndTheBarsFollow) {
  game.click(kIdleButton);
  game.advance(0.5);
  ASSERT_TRUE(game.dump("窗口_挂机").value("visible", false));
  EXPECT_EQ(game.text("窗口_挂机.f_frame.f_text_提示"), "每30秒 产出一次");
  EXPECT_TRUE(progression::玩家::GetInstance()
                  .玩家数据()
                  .功能开启.at(progression::功能类型::挂机)
                  .第一次是否显示红点);

  const double stones0 = stones();
  const int second0 = data().当前时间;
  game.advance(180);
  // Slaying pays energy too, so spirit stones are what only idle production pays here.
  EXPECT_EQ(stones(), stones0 + 6) << "six cycles of 1 spirit stone";
  EXPECT_EQ(data().当前时间, second0) << "180 s is a whole number of cycles";
  const auto bar = game.dump(std::string(kStoneRow) + ".f_bar_进度");
  EXPECT_EQ(bar.value("max", 0.0), 30);
  EXPECT_EQ(bar.value("value", -1.0), second0);

  // 106 spirit stones are not enough for 200: the shop's box, and nothing changes.
  game.click(std::string(kStoneRow) + ".f_btn_升级");
  game.advance(0.5);
  EXPECT_EQ(game.text("InformationBoxWindow.f_frame.f_text_conter"), "灵石不足，前往商店购买灵石");
  EXPECT_EQ(data().挂机数据[1].等级, 1);
  game.screenshot("挂机_灵石不足.png");
  game.click("InformationBoxWindow.f_frame.f_btn_取消");
  game.advance(0.5);

  progression::货币::GetInstance().fun_增减货币(progression::货币类型::灵石, 1000);
  game.click(std::string(kStoneRow) + ".f_btn_升级");
  game.advance(0.5);
  EXPECT_EQ(game.text(std::string(kStoneRow) + ".f_text_数量"), "Lv：2(产出：4【灵石】)");
  EXPECT_EQ(game.record("挂机数据")["挂机数据"][1]["等级"], 2) << "an upgrade is saved at once";
  game.screenshot("挂机.png");
}

TEST_F(挂机PlayTest, TheStoredRecordIsUsedAsStoredAfterARestart) {
  testing_support::editRecord(timed::挂机::GetInstance(), [](auto& idle) {
    idle.总时间 = 10;
    idle.当前时间 = 4;
    idle.挂机数据[0].等级 = 7;
    idle.挂机数据[0].产出数量 = 7;
  });
  game.focusLost();
  game.restart();
  game.advance(0.1);
  ASSERT_TRUE(progression::玩家::GetInstance()
                  .玩家数据()
                  .功能开启.at(progression::功能类型::挂机)
                  .是否解锁);
  EXPECT_EQ(data().总时间, 10);
  EXPECT_EQ(data().当前时间, 4);
  EXPECT_EQ(data().挂机数据[0].等级, 7);

  const double stones0 = stones();
  game.advance(6);
  EXPECT_EQ(stones(), stones0 + 1) << "the stored ten-second cycle ends six seconds on";
  game.click(kIdleButton);
  game.advance(0.5);
  EXPECT_EQ(game.text("窗口_挂机.f_frame.f_text_提示"), "每10秒 产出一次");
  EXPECT_EQ(game.text("窗口_挂机.f_frame.f_list.#0.f_text_数量"), "Lv：7(产出：7【能量】)");
}

TEST_F(挂机PlayTest, AnUnreadableRecordIsSetAsideAndProductionStartsAfresh) {
  testing_support::editRecord(timed::挂机::GetInstance(),
                              [](auto& idle) { idle.挂机数据[0].等级 = 7; });
  game.session().store().write("挂机数据", R"({"总时间":"thirty"})");
  timed::挂机::GetInstance().loadRecord();
  EXPECT_EQ(data().总时间, timed::挂机::k新游戏周期秒数);
  ASSERT_EQ(data().挂机数据.size(), timed::挂机::fun_新游戏数据().挂机数据.size())
      << "one producer per currency, not none";
  EXPECT_EQ(data().挂机数据[0].等级, 1);
  const auto quarantined = game.session().store().quarantined();
  ASSERT_EQ(quarantined.size(), 1u);
  EXPECT_EQ(quarantined[0].key, "挂机数据");
}

}  // namespace
