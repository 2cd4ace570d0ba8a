// Unattended play on the real game, headless: the fight cycle alone, and forging
// with a ticked quality, both through the driver's operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "combat/SlayingFixture.h"

namespace {

using combat_testing::SlayingFixture;

class SlayingPlayTest : public SlayingFixture {};

TEST_F(SlayingPlayTest, TwoMinutesUnattendedPayEveryFightInExperienceAndEnergy) {
  uncapExperience();
  trackTask(progression::任务类型::除妖次数);
  const int experience0 = experience();
  const double energy0 = energy();
  const double fight = slaying().除妖数据().除妖时间 + panel().f_死亡->duration();

  game.advance(120);

  const int fights = taskSteps();
  const double expected = 120 / fight;
  std::printf("[ figures  ] %d fights in 120 s, %.1f expected at %.2f s a fight\n", fights,
              expected, fight);
  EXPECT_NEAR(fights, expected, expected * 0.05);
  EXPECT_EQ(experience(), experience0 + 10 * fights);
  EXPECT_EQ(energy(), energy0 + fights);
  EXPECT_TRUE(game.windows().empty()) << "nothing asks the player anything";
}

TEST_F(SlayingPlayTest, ForgingWithEveryQualityTickedSellsWithoutAWindow) {
  for (const combat::自动出售类型 quality : framework::enumValues<combat::自动出售类型>())
    tick(quality);
  // Energy grows by one a fight and a forge costs five, so the minute must yield at least 25 for
  // the five forges demanded below.
  game.advance(60);  // energy for several forges
  const double stones0 = stones();
  int forges = 0;
  // At most eight forges of 0.1 s each keep the loop under a second, so the early floating lines
  // are still there to be counted.
  while (energy() >= 5 && forges < 8) {
    game.click("ui_Game.f_ui_除妖.f_btn_除妖");
    ++forges;
    game.advance(0.1);
  }
  ASSERT_GE(forges, 5);
  EXPECT_TRUE(game.windows().empty());
  EXPECT_GE(stones(), stones0 + forges) << "every piece sells for at least 1";
  const auto lines = floatingLines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) {
                            // rfind with position 0 tests only the start of the line, since the
                            // amount after it varies.
                            return line.rfind("装备自动出售，获得灵石 ", 0) == 0;
                          }),
            forges);
}

}  // namespace
