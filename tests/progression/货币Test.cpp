#include "progression/货币.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "framework/SaveStore.h"
#include "support/GameHarness.h"
#include "support/PlacedBalance.h"
#include "support/PlacedRecord.h"
#include "timed/任务.h"
#include "ui/bindings/Label_icon_text.h"
#include "ui/bindings/ui_DingBu.h"

namespace {

using progression::任务类型;
using progression::货币;
using progression::货币类型;

constexpr const char* kCurrencyKey = "货币数据";
constexpr const char* kEnergyLabel = "ui_Game.f_ui_顶部.f_Label_能量";
constexpr const char* kStoneLabel = "ui_Game.f_ui_顶部.f_Label_灵石";

// The real game, headless, on a fresh save.
class 货币Test : public ::testing::Test {
 protected:
  // The systems bind to the panel in their Start, which the first frame runs.
  货币Test() { game.advance(0.1); }
  void restart() {
    game.restart();
    game.advance(0.1);
  }
  货币& currency() { return 货币::GetInstance(); }
  double energy() { return currency().货币数据().能量数量.Value(); }
  double stones() { return currency().货币数据().灵石数量.Value(); }
  // The record as the store holds it now (unflushed saves included), or none.
  // What the frame's commit would write now: the stored record with every marked change.
  std::optional<progression::Date_货币数据> stored() {
    engine::Runtime::current().writeChangedRecords();
    return framework::SaveStore::tryLoad<progression::Date_货币数据>(kCurrencyKey);
  }
  const timed::Data_任务数据& task() { return timed::任务::GetInstance().数据().任务数据; }
  // A task of that type at `done` of `target`, set through its record.
  void setTask(任务类型 type, int done, int target) {
    timed::任务::GetInstance().fun_创建任务(type, target);
    testing_support::editRecord(timed::任务::GetInstance(),
                                [&](auto& record) { record.任务数据.当前数 = done; });
  }

  testing_support::GameHarness game{1, "currency"};
};

TEST_F(货币Test, FirstRunHasTenEnergyAndAHundredStonesShownInTheTopBarAndNothingSavedYet) {
  EXPECT_EQ(energy(), 10);
  EXPECT_EQ(stones(), 100);
  EXPECT_EQ(game.text(kEnergyLabel), "10");
  EXPECT_EQ(game.text(kStoneLabel), "100");
  EXPECT_FALSE(stored()) << "a first-run record is written at the first save only";
}

TEST_F(货币Test, ChangesAreAcceptedOrRefusedAndOnlyAcceptedOnesSave) {
  const struct Case {
    const char* what;
    货币类型 type;
    double before;
    double change;
    bool accepted;
    double after;
    const char* shown;
  } cases[] = {
      {"paying exactly the balance", 货币类型::灵石, 100, -100, true, 0, "0"},
      {"paying more than the balance", 货币类型::灵石, 99.5, -100, false, 99.5, "99.5"},
      {"a change of 0", 货币类型::能量, 11, 0, true, 11, "11"},
      {"a reward", 货币类型::灵石, 100, 2500, true, 2600, "2.6k"},
      {"a fractional payment", 货币类型::能量, 7.25, -0.25, true, 7, "7"},
      {"not a number", 货币类型::能量, 3, std::nan(""), true, 3, "3"},
  };
  // One game throughout: each case's balance differs from what the store holds before it,
  // so a stored balance equal to the case's result was written by that very call.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto& cell =
        c.type == 货币类型::能量 ? currency().货币数据().能量数量 : currency().货币数据().灵石数量;
    testing_support::placeBalance(currency(), c.type, c.before);
    const std::string savedBefore = framework::SaveStore::storedText(kCurrencyKey).value_or("");

    EXPECT_EQ(currency().fun_增减货币(c.type, c.change), c.accepted);
    EXPECT_EQ(cell.Value(), c.after);
    EXPECT_EQ(game.text(c.type == 货币类型::能量 ? kEnergyLabel : kStoneLabel), c.shown);
    const auto record = stored();
    if (c.accepted) {
      ASSERT_TRUE(record) << "an accepted change saves";
      EXPECT_EQ(c.type == 货币类型::能量 ? record->能量数量.Value() : record->灵石数量.Value(),
                c.after);
    } else {
      EXPECT_EQ(framework::SaveStore::storedText(kCurrencyKey).value_or(""), savedBefore)
          << "a refused payment saves nothing";
    }
  }
}

// A redeemed code's reward is the currency's: granted and saved with no window open.
TEST_F(货币Test, ARedeemedRewardGrantsItsEnergyWhenItHasAnyAndItsStones) {
  const struct {
    double energy;
    double stones;
  } cases[] = {{200, 2000}, {0, 5000}, {-3, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.energy) + " energy");
    const double energy0 = energy();
    const double stones0 = stones();
    currency().fun_发放兑换奖励(c.energy, c.stones);
    EXPECT_EQ(energy(), energy0 + std::max(c.energy, 0.0)) << "no energy is taken";
    EXPECT_EQ(stones(), stones0 + c.stones);
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->灵石数量.Value(), stones());
  }
}

TEST_F(货币Test, LargeBalancesAreShownAbbreviated) {
  const struct {
    double balance;
    const char* shown;
  } cases[] = {{999, "999"}, {1000, "1k"}, {12340, "12.34k"}, {1500000, "1.5m"}, {2e9, "2b"}};
  for (const auto& c : cases) {
    testing_support::placeBalance(currency(), progression::货币类型::灵石, c.balance);
    EXPECT_EQ(game.text(kStoneLabel), c.shown) << c.balance;
  }
}

TEST_F(货币Test, PayingReportsTheSpendingTaskOncePerStoneUntilItIsDone) {
  const struct Case {
    const char* what;
    任务类型 taskType;
    int done, target;
    货币类型 pay;
    double amount;
    int doneAfter;
    bool complete;
  } cases[] = {
      {"20 stones finish a task at 3 of 10", 任务类型::消耗灵石, 3, 10, 货币类型::灵石, -20, 10,
       true},
      {"20 stones count 20 of a long task", 任务类型::消耗灵石, 3, 100, 货币类型::灵石, -20, 23,
       false},
      {"2.5 stones count as 3 reports", 任务类型::消耗灵石, 0, 100, 货币类型::灵石, -2.5, 3, false},
      {"half a stone still reports once", 任务类型::消耗灵石, 0, 100, 货币类型::灵石, -0.5, 1,
       false},
      {"energy counts for the energy task", 任务类型::获得能量, 1, 100, 货币类型::能量, -5, 6,
       false},
      {"stones do not count for energy", 任务类型::获得能量, 1, 100, 货币类型::灵石, -5, 1, false},
      {"a reward reports nothing", 任务类型::消耗灵石, 3, 100, 货币类型::灵石, 20, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setTask(c.taskType, c.done, c.target);
    testing_support::placeBalance(currency(), progression::货币类型::能量, 100);
    testing_support::placeBalance(currency(), progression::货币类型::灵石, 100);
    EXPECT_TRUE(currency().fun_增减货币(c.pay, c.amount));
    EXPECT_EQ(task().当前数, c.doneAfter);
    EXPECT_EQ(task().是否完成, c.complete);
  }
}

TEST_F(货币Test, ARefusedPaymentReportsNothing) {
  setTask(任务类型::消耗灵石, 0, 100);
  testing_support::placeBalance(currency(), progression::货币类型::灵石, 5);
  EXPECT_FALSE(currency().fun_增减货币(货币类型::灵石, -20));
  EXPECT_EQ(stones(), 5);
  EXPECT_EQ(task().当前数, 0) << "nothing was spent";
}

TEST_F(货币Test, TheEnergyPlusNeverShowsOrReactsAndTheStonePlusHasOneHandler) {
  const auto* bar = currency().顶部栏();
  ASSERT_NE(bar, nullptr);
  const ui::Button* energyPlus = bar->f_Label_能量->f_btn_加号;
  EXPECT_EQ(energyPlus->alpha(), 0);
  EXPECT_TRUE(energyPlus->grayed());
  EXPECT_FALSE(energyPlus->touchable());
  std::string error;
  EXPECT_FALSE(game.driver().click(std::string(kEnergyLabel) + ".f_btn_加号", error));

  EXPECT_EQ(bar->f_Label_灵石->f_btn_加号->onClick.count(), 1U);
  game.click(std::string(kStoneLabel) + ".f_btn_加号");
  game.advance(1);
  EXPECT_EQ(stones(), 100) << "opening the shop costs nothing";
  EXPECT_EQ(game.windows(), nlohmann::ordered_json::array({"窗口_商城"}));
}

TEST_F(货币Test, BalancesComeBackAfterARestartAndAStoredNegativeOneStartsAtZero) {
  currency().fun_增减货币(货币类型::灵石, -37.5);
  currency().fun_增减货币(货币类型::能量, 3);
  game.focusLost();
  restart();
  EXPECT_EQ(stones(), 62.5);
  EXPECT_EQ(energy(), 13);
  EXPECT_EQ(game.text(kStoneLabel), "62.5");

  // A hand-edited save: the currency must not start below 0.
  testing_support::placeBalance(currency(), progression::货币类型::能量, -4);
  restart();
  EXPECT_EQ(energy(), 0);
  EXPECT_EQ(stones(), 62.5);
}

}  // namespace
