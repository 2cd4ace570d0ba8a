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

using combat::装备品质;
using combat::装备类型;

std::filesystem::path shotFolder(const testing_support::GameHarness& game) {
  if (const char* kept = std::getenv("XIANTU_SCREENSHOT_DIR")) {
    std::filesystem::create_directories(kept);
    return kept;
  }
  return game.dir();
}

void shoot(testing_support::GameHarness& game, const std::filesystem::path& file) {
  std::string error;
  ASSERT_TRUE(game.driver().screenshot(file, error)) << error;
  // A blank frame compresses to a few kilobytes; the main panel does not.
  EXPECT_GT(std::filesystem::file_size(file), 50'000U) << file;
}

TEST(PlayerScreenshot, FirstRunThenEveryQualityWornAndALevelUp) {
  testing_support::GameHarness game;
  const auto folder = shotFolder(game);
  game.advance(0.5);
  shoot(game, folder / "player-first-run.png");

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
  shoot(game, folder / "player-every-quality.png");

  player.fun_增加经验值(player._玩家数据.下一等级经验值.Value());
  player.fun_升级();
  game.advance(0.6);
  shoot(game, folder / "player-level-two.png");
  EXPECT_EQ(game.text("ui_Game.f_ui_玩家.f_text_等级"), "练气二阶");
}

}  // namespace
