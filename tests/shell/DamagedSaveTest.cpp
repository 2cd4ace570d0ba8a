// A damaged or hand-edited save: each stored number the game could never have produced is
// brought back into range at the load, with a log line saying so, and nothing computed
// from such a number overflows.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "combat/除魔.h"
#include "progression/玩家.h"
#include "progression/窗口_突破.h"
#include "support/DebugLogCapture.h"
#include "support/GameHarness.h"
#include "support/PlacedRecord.h"
#include "timed/挂机.h"
#include "ui/UIManager.h"
#include "ui/bindings/Window_TuPo.h"

namespace {

constexpr int kMost = std::numeric_limits<int>::max();

TEST(DamagedSave, StoredNumbersAreKeptToWhatTheGameProducesAndNothingOverflows) {
  const struct {
    const char* name;
    std::function<void()> damage;  // edits the record that the restart stores and reloads
    const char* logged;            // a piece of the log line telling what was changed, or ""
    std::function<void(testing_support::GameHarness&)> check;
  } cases[] = {
      {"boss ladder step 6,000,000",
       [] {
         testing_support::editRecord(combat::除魔::GetInstance(),
                                     [](combat::Data_除魔数据& record) {
                                       record.ID = 6'000'000;
                                       record.是否创建 = false;
                                     });
       },
       "除魔数据: field ID",
       [](testing_support::GameHarness&) {
         auto& ladder = combat::除魔::GetInstance();
         EXPECT_LT(ladder.除魔数据().ID, 6'000'000);
         ladder.fun_创建敌人();
         for (const auto& [attribute, value] : ladder.除魔数据().属性)
           EXPECT_GT(value, 0) << static_cast<int>(attribute);
       }},
      {"idle production level 100000",
       [] {
         testing_support::editRecord(timed::挂机::GetInstance(),
                                     [](auto& idle) { idle.挂机数据[1].等级 = 100'000; });
       },
       "挂机数据: field 挂机数据[1].等级",
       [](testing_support::GameHarness&) {
         const auto& producer = timed::挂机::GetInstance().数据().挂机数据[1];
         EXPECT_EQ(producer.等级, timed::挂机::k最高等级);
         EXPECT_GT(timed::挂机::fun_获取升级价格(producer), 0);
       }},
      {"player level 2147483647",
       [] {
         testing_support::editRecord(progression::玩家::GetInstance(), [](auto& record) {
           record.等级 = kMost;
           record.经验值 = record.下一等级经验值.Value();
           record.是否需要突破 = true;
         });
       },
       "",  // a level the game can reach by breakthroughs: kept
       [](testing_support::GameHarness& game) {
         EXPECT_EQ(progression::玩家::GetInstance().玩家数据().等级.Value(), kMost);
         gameui::UIManager::Instance().ShowWindow<progression::窗口_突破>(false);
         game.advance(0.4);
         EXPECT_EQ(game.text("窗口_突破.f_frame.f_text_需突破的境界"),
                   progression::窗口_突破::k尽头文本)
             << "past the last realm the road has ended";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::GameHarness game(5, "damaged");
    game.advance(0.1);
    c.damage();
    combat_testing::DebugLogCapture log;
    game.restart();
    game.advance(0.1);
    if (*c.logged) {
      EXPECT_EQ(log.levelsOf(c.logged), std::vector<std::string>{"warning"});
    }
    c.check(game);
  }
}

}  // namespace
