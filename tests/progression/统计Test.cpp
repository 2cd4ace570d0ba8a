// Each statistic counts its event once, at the place where the event happens.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "combat/窗口_除魔.h"
#include "combat/装备.h"
#include "combat/除妖.h"
#include "combat/除魔.h"
#include "framework/EnumNames.h"
#include "items/洞府.h"
#include "items/炼丹.h"
#include "items/窗口_抽奖.h"
#include "progression/玩家.h"
#include "progression/窗口_突破.h"
#include "progression/统计.h"
#include "progression/货币.h"
#include "support/GameHarness.h"
#include "support/PlacedRecord.h"
#include "timed/历练.h"
#include "timed/窗口_离线奖励.h"
#include "ui/UIManager.h"

namespace {

using progression::统计类型;

std::map<统计类型, double> snapshot() {
  std::map<统计类型, double> values;
  for (统计类型 type : framework::enumValues<统计类型>())
    values[type] = progression::统计::GetInstance().fun_获取(type);
  return values;
}

progression::货币& currency() {
  return progression::货币::GetInstance();
}

// One action and the exact changes it must cause. A type missing from `counted` is expected to
// change by 0, so an empty map, as for the refused payment, demands that nothing moves.
struct Event {
  const char* what;
  std::function<void(testing_support::GameHarness&)> act;
  std::map<统计类型, double> counted;  // what must change, by how much
  bool runsTime = false;               // fights go on meanwhile: their counters move too
};

TEST(统计Test, EachEventCountsItsStatisticsOnceAndNothingElse) {
  const double price = 37;
  const Event events[] = {
      {"stones earned",
       [](auto&) { currency().fun_增减货币(progression::货币类型::灵石, 120); },
       {{统计类型::获得灵石, 120}}},
      {"stones spent",
       [](auto&) { currency().fun_增减货币(progression::货币类型::灵石, -50); },
       {{统计类型::花费灵石, 50}}},
      {"a refused payment",
       [](auto&) { currency().fun_增减货币(progression::货币类型::灵石, -1e9); },
       {}},
      {"energy earned",
       [](auto&) { currency().fun_增减货币(progression::货币类型::能量, 3); },
       {{统计类型::获得能量, 3}}},
      {"a piece sold",
       [price](auto&) {
         auto piece = combat::装备::GetInstance().fun_随机获取一把装备(3);
         piece.出售价格 = static_cast<std::int32_t>(price);
         combat::除妖::GetInstance().fun_出售(&piece);
       },
       {{统计类型::出售装备, 1}, {统计类型::获得灵石, price}}},
      {"a piece worn",
       [](auto&) {
         progression::玩家::GetInstance().fun_增加装备(
             combat::装备::GetInstance().fun_随机获取一把装备(3));
       },
       {{统计类型::穿戴装备, 1}}},
      {"a piece forged (the drop window then waits)",
       [](auto&) {
         currency().fun_增减货币(progression::货币类型::能量, 10);
         combat::除妖::GetInstance().fun_炼器();
       },
       {{统计类型::获得能量, 10}, {统计类型::花费能量, 5}, {统计类型::炼器, 1}}},
      {"a level gained",
       [](auto&) { progression::玩家::GetInstance().fun_升级(); },
       {{统计类型::最高等级, 2}}},
      {"a won breakthrough",
       [](testing_support::GameHarness& game) {
         auto& player = progression::玩家::GetInstance();
         player.fun_增加经验值(player.玩家数据().下一等级经验值.Value());
         auto* window = gameui::UIManager::Instance().ShowWindow<progression::窗口_突破>(false);
         window->_掷骰 = [] { return 1; };
         window->fun_突破();
         game.advance(progression::窗口_突破::kRunSeconds + 0.5);
       },
       {{统计类型::尝试突破, 1}, {统计类型::突破成功, 1}, {统计类型::最高等级, 1}},
       true},
      {"a failed breakthrough",
       [](testing_support::GameHarness& game) {
         auto& player = progression::玩家::GetInstance();
         player.fun_增加经验值(player.玩家数据().下一等级经验值.Value());
         auto* window = gameui::UIManager::Instance().ShowWindow<progression::窗口_突破>(false);
         window->_掷骰 = [] { return 100; };
         testing_support::editRecord(player, [](auto& record) { record.当前等级突破几率 = 10; });
         window->fun_突破();
         game.advance(progression::窗口_突破::kRunSeconds + 0.5);
       },
       {{统计类型::尝试突破, 1}},
       true},
      {"a boss beaten",
       [](auto&) {
         gameui::UIManager::Instance().ShowWindow<combat::窗口_除魔>(false)->fun_胜利();
       },
       {{统计类型::除魔胜利, 1}, {统计类型::获得能量, combat::除魔::k获得能量}}},
      {"a duel lost",
       [](auto&) {
         gameui::UIManager::Instance().ShowWindow<combat::窗口_除魔>(false)->fun_死亡();
       },
       {{统计类型::除魔失败, 1}}},
      {"a batch of pills made",
       [](auto&) {
         auto& alchemy = items::炼丹::GetInstance();
         testing_support::editRecord(progression::玩家::GetInstance(), [](auto& record) {
           record.功能开启.at(items::炼丹::k功能).是否解锁 = true;
         });
         for (const progression::材料大全 material : framework::enumValues<progression::材料大全>())
           items::洞府::GetInstance().fun_增减物品(material, 100);
         alchemy.fun_添加炼丹任务(alchemy.数据().炼丹数据.at(0));
         alchemy.fun_开始炼丹();
         for (int second = 0; second < alchemy.数据().炼丹数据.at(0).耗时; ++second)
           alchemy.fun_炼丹计时();
       },
       {{统计类型::炼制丹药, 1}}},
      {"an expedition finished",
       [](testing_support::GameHarness& game) {
         testing_support::editRecord(progression::玩家::GetInstance(), [](auto& record) {
           record.功能开启.at(progression::功能类型::副本).是否解锁 = true;
         });
         testing_support::editRecord(timed::历练::GetInstance(), [](auto& rows) {
           rows.at(0).任务总时间 = 1;
           rows.at(0).当前时间 = 0;
         });
         game.advance(1.05);
       },
       {{统计类型::完成历练, 1}},
       true},
      {"a lottery draw",
       [](auto&) {
         currency().fun_增减货币(progression::货币类型::能量, 100);  // a draw costs 30 energy
         gameui::UIManager::Instance().ShowWindow<items::窗口_抽奖>(false)->点击抽奖();
       },
       {{统计类型::抽奖, 1}, {统计类型::获得能量, 100}, {统计类型::花费能量, 30}}},
      {"an absence paid",
       [](testing_support::GameHarness& game) {
         gameui::UIManager::Instance().ShowWindow<timed::窗口_离线奖励>(false)->展示奖励(
             std::chrono::seconds(600), 40);
         game.click("窗口_离线奖励.f_frame.f_btn_领取");
       },
       {{统计类型::离线时间, 600}, {统计类型::获得灵石, 40}},
       true},
  };
  testing_support::GameHarness game{5, "statistics"};
  game.advance(0.1);
  for (const Event& event : events) {
    SCOPED_TRACE(event.what);
    const auto before = snapshot();
    event.act(game);
    const auto after = snapshot();
    // Running time moves the fight and time counters; the others must stay put.
    const std::set<统计类型> moving = {统计类型::除妖胜利, 统计类型::获得能量, 统计类型::获得灵石,
                                       统计类型::游戏时间};
    for (统计类型 type : framework::enumValues<统计类型>()) {
      if (event.runsTime && moving.contains(type) && !event.counted.contains(type)) continue;
      const auto expected = event.counted.find(type);
      const double delta = expected == event.counted.end() ? 0 : expected->second;
      EXPECT_DOUBLE_EQ(after.at(type) - before.at(type), delta) << framework::enumName(type);
    }
  }
}

TEST(统计Test, FightsAndTimePlayedAreCountedAndSurviveARelaunch) {
  testing_support::GameHarness game{5, "statistics-time"};
  game.advance(20);
  const auto& statistics = progression::统计::GetInstance();
  const double fights = statistics.fun_获取(统计类型::除妖胜利);
  EXPECT_GE(fights, 5);
  EXPECT_NEAR(statistics.fun_获取(统计类型::游戏时间), 20, 0.1);
  game.focusLost();
  game.restart();
  // Read straight after the relaunch, before any time is advanced, so no new fight can add to the
  // count and exact equality holds.
  EXPECT_EQ(progression::统计::GetInstance().fun_获取(统计类型::除妖胜利), fights);
}

}  // namespace
