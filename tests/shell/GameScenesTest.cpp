#include "shell/GameScenes.h"

#include <gtest/gtest.h>

#include "progression/玩家.h"
#include "progression/货币.h"
#include "support/GameHarness.h"
#include "timed/任务.h"

namespace {

// The fast simulation's summary reports the state the systems hold, after some play.
TEST(SimulationSummary, ReportsLevelExperienceCurrenciesWornPiecesAndTheTask) {
  testing_support::GameHarness game{5, "summary"};
  game.advance(45);
  const auto& player = progression::玩家::GetInstance().玩家数据();
  const auto& currency = progression::货币::GetInstance().货币数据();
  const auto& task = timed::任务::GetInstance().数据();
  ASSERT_GT(player.经验值.Value(), 0) << "the slaying loop pays experience";

  const auto summary = shell::summarize(game.session().runtime());
  EXPECT_EQ(summary["scene"], "Main");
  EXPECT_EQ(summary["player"]["level"], player.等级.Value());
  EXPECT_EQ(summary["player"]["realm"], "练气一阶");
  EXPECT_EQ(summary["player"]["experience"], player.经验值.Value());
  EXPECT_EQ(summary["player"]["experienceToNext"], player.下一等级经验值.Value());
  EXPECT_EQ(summary["player"]["wornPieces"], player.装备栏.size());
  EXPECT_EQ(summary["player"]["unlocked"], nlohmann::ordered_json::array());
  EXPECT_EQ(summary["energy"], currency.能量数量.Value());
  EXPECT_EQ(summary["spiritStones"], currency.灵石数量.Value());
  EXPECT_EQ(summary["task"]["progress"], task.任务数据.当前数);
  EXPECT_EQ(summary["task"]["target"], task.任务数据.目标数);
  EXPECT_EQ(summary["task"]["claimed"], task.完成总次数);
}

}  // namespace
