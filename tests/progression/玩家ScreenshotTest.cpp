// The top bar and the player area drawn by the real software renderer, for a look by
// eye: set XIANTU_SCREENSHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "combat/装备.h"
#include "framework/EnumNames.h"
#include "progression/玩家.h"
#include "progression/货币.h"
#include "support/GameHarness.h"

namespace {

using progression::装备品质;
using progression::装备类型;

TEST(PlayerScreenshot, FirstRunThenEveryQualityWornAndALevelUp) {
  testing_support::GameHarness game;
  game.advance(0.5);
  game.screenshot("player-first-run.png");

  auto& player = progression::玩家::GetInstance();
  auto& forge = combat::装备::GetInstance();
  int index = 0;
  for (const 装备类型 type : framework::enumValues<装备类型>()) {
    const auto quality = static_cast<装备品质>(index % framework::enumCount<装备品质>());
    player.fun_增加装备(forge.fun_获取一把装备(type, quality, 10 + 7 * index));
    ++index;
  }
  progression::货币::GetInstance().fun_增减货币(progression::货币类型::灵石, 123456);
  game.advance(0.6);
  game.screenshot("player-every-quality.png");

  player.fun_增加经验值(player.玩家数据().下一等级经验值.Value());
  player.fun_升级();
  game.advance(0.6);
  game.screenshot("player-level-two.png");
  EXPECT_EQ(game.text("ui_Game.f_ui_玩家.f_text_等级"), "练气二阶");
}

}  // namespace
