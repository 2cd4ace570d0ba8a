#pragma once

// The real game, headless, as the slaying tests set it up: started, with the
// systems at hand and small helpers to make exact pieces and to count task steps.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "combat/装备.h"
#include "combat/除妖.h"
#include "platform/ui/List.h"
#include "progression/Data_装备数据.h"
#include "progression/玩家.h"
#include "progression/货币.h"
#include "support/GameHarness.h"
#include "support/PlacedBalance.h"
#include "support/PlacedRecord.h"
#include "timed/任务.h"
#include "ui/bindings/ui_ChuYao.h"
#include "ui/日志.h"

namespace combat_testing {

class SlayingFixture : public ::testing::Test {
 protected:
  explicit SlayingFixture(std::uint64_t seed = 7) : game(seed, "slaying") {
    game.advance(app::GameSession::kStep);  // the scene-start hooks: the first fight begins
  }

  combat::除妖& slaying() { return combat::除妖::GetInstance(); }
  combat::装备& forge() { return combat::装备::GetInstance(); }
  progression::玩家& player() { return progression::玩家::GetInstance(); }
  progression::货币& currency() { return progression::货币::GetInstance(); }
  timed::任务& tasks() { return timed::任务::GetInstance(); }
  gameui::日志& log() { return gameui::日志::GetInstance(); }
  Main::ui_ChuYao& panel() { return *slaying()._uiChuYao; }

  double energy() { return currency().货币数据().能量数量.Value(); }
  double stones() { return currency().货币数据().灵石数量.Value(); }
  void setEnergy(double value) {
    testing_support::placeBalance(currency(), progression::货币类型::能量, value);
  }
  int experience() { return player().玩家数据().经验值.Value(); }
  // Experience then never fills the level, so every fight's experience shows.
  void uncapExperience() {
    testing_support::editRecord(player(),
                                [](auto& record) { record.下一等级经验值 = 1'000'000'000; });
  }

  // Makes the current task one of that type that many steps cannot finish.
  void trackTask(progression::任务类型 type) {
    testing_support::editRecord(timed::任务::GetInstance(), [type](auto& record) {
      auto& task = record.任务数据;
      task.任务类型 = type;
      task.目标数 = 1'000'000;
      task.当前数 = 0;
      task.是否完成 = false;
      task.是否领取奖励 = false;
      task.奖励数据 = std::map<timed::奖励类型, int>{{timed::奖励类型::灵石, 1}};
    });
  }
  int taskSteps() { return tasks().数据().任务数据.当前数; }

  long logCount(const std::string& line) {
    const auto& lines = log()._logList;
    return std::count(lines.begin(), lines.end(), line);
  }

  // The titles of the floating lines on the slaying panel, oldest first.
  std::vector<std::string> floatingLines() {
    std::vector<std::string> titles;
    ui::List* list = panel().f_list_任务奖励;
    for (int i = 0; i < list->numItems(); ++i)
      titles.push_back(list->itemAt(i)->text());
    return titles;
  }

  // A piece with exact rolls (生命值, 攻击力, 防御力, 敏捷力).
  static progression::Data_装备数据 piece(progression::装备类型 type, progression::装备品质 quality,
                                          int level, std::array<std::int32_t, 4> rolls) {
    return combat::装备::fun_组装装备(type, quality, level, rolls, "Res/Weapon/武器/青锋剑");
  }
  // Level 10, 玄阶, rolls 40, 15, 7, 2: buy price 1920, sell price 96, combat power 192.
  static progression::Data_装备数据 piece96(
      progression::装备类型 type = progression::装备类型::武器) {
    return piece(type, progression::装备品质::玄阶, 10, {40, 15, 7, 2});
  }

  void tick(combat::自动出售类型 quality, bool on = true) {
    testing_support::editRecord(
        slaying(), [&](combat::Data_除妖数据& record) { record.自动出售类型列表[quality] = on; });
  }

  testing_support::GameHarness game;
};

}  // namespace combat_testing
