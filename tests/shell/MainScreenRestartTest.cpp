// The main screen after some play, then a focus loss and a relaunch: the player sees
// what was there before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progression/玩家.h"
#include "shell/Game.h"
#include "support/GameHarness.h"
#include "support/PlacedRecord.h"

namespace {

// What a player reads off the main screen that must survive a relaunch.
const std::vector<std::string> kLasting = {
    "ui_Game.f_ui_玩家.f_text_等级",
    "ui_Game.f_ui_玩家.f_text_战力",
    "ui_Game.f_ui_顶部.f_Label_能量",
    "ui_Game.f_ui_顶部.f_Label_灵石",
    "ui_Game.f_ui_底部.f_btn_突破.f_image_红点",
    "ui_Game.f_ui_底部.f_btn_洞府",
    "ui_Game.f_ui_底部.f_btn_洞府.f_image_红点",
    "ui_Game.f_ui_底部.f_btn_历练",
    "ui_Game.f_ui_底部.f_btn_历练.f_image_红点",
    "ui_Game.f_ui_底部.f_btn_除魔",
    "ui_Game.f_ui_底部.f_btn_聚灵阵",
    "ui_Game.f_ui_顶部.f_btn_商城",
    "ui_Game.f_ui_顶部.f_btn_商城.f_image_红点",
    "ui_Game.f_ui_除妖.f_btn_挂机",
    "ui_Game.f_ui_除妖.f_btn_挂机.f_image_红点",
    "ui_Game.f_ui_除妖.f_btn_抽奖",
    "ui_Game.f_ui_除妖.f_btn_炼丹",
    "ui_Game.f_ui_除妖.f_btn_自动除妖",
};

std::vector<std::string> lastingScreen(testing_support::GameHarness& game) {
  std::vector<std::string> shown;
  for (const std::string& path : kLasting)
    shown.push_back(path + " " + game.dump(path).dump());
  return shown;
}

TEST(MainScreenRestart, ARelaunchAfterAFocusLossShowsTheSameMainScreen) {
  testing_support::GameHarness game{3, "restart"};
  game.advance(60);  // the slaying loop fills the first level's experience
  auto& player = progression::玩家::GetInstance();
  while (player.玩家数据().等级.Value() < 3)
    player.fun_升级();
  // The shop has been opened once (its dot acknowledged); expeditions were tapped while locked.
  testing_support::editRecord(player, [](auto& record) {
    record.功能开启.at(progression::功能类型::商城).第一次是否显示红点 = true;
  });
  shell::Game::GetInstance().fun_解锁刷新();
  game.click("ui_Game.f_ui_底部.f_btn_历练");
  game.advance(5);
  const auto before = lastingScreen(game);

  game.focusLost();
  game.restart();
  game.advance(app::GameSession::kStep);

  EXPECT_EQ(lastingScreen(game), before);
}

}  // namespace
