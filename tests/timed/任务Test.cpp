#include "timed/任务.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "items/洞府.h"
#include "platform/ui/Root.h"
#include "platform/ui/Text.h"
#include "progression/货币.h"
#include "support/GameHarness.h"
#include "support/PlacedBalance.h"
#include "support/PlacedRecord.h"
#include "ui/bindings/ui_DanChuTiShi.h"

namespace {

using progression::任务类型;
using timed::Data_任务数据;
using timed::任务;
using timed::奖励类型;

constexpr const char* kButton = "ui_Game.f_ui_除妖.f_btn_任务";
constexpr const char* kRewardLines = "ui_Game.f_ui_除妖.f_list_任务奖励";

// The real game at its first frame: every system has started, no fight has ended yet
// (a fight takes a second), so nothing reports to the task but the test.
class 任务Test : public ::testing::Test {
 protected:
  explicit 任务Test(std::uint64_t seed = 1) : game(seed, "tasks") {
    game.advance(app::GameSession::kStep);
  }

  任务& tasks() { return 任务::GetInstance(); }
  const Data_任务数据& task() { return tasks().数据().任务数据; }

  std::string buttonTitle() { return game.text(kButton); }
  bool markShown() {
    return game.dump(std::string(kButton) + ".f_是否完成").value("visible", false);
  }

  // Texts of the toasts on screen, oldest first.
  std::vector<std::string> toasts() { return game.toastTexts(); }

  // Texts of the floating lines on the slaying panel.
  std::vector<std::string> rewardLines() {
    // A dump without "items" reads as an empty list, which is what the tests expect before any
    // claim has paid.
    std::vector<std::string> lines;
    for (const auto& item :
         game.dump(kRewardLines).value("items", nlohmann::ordered_json::array())) {
      lines.push_back(item.value("text", ""));
    }
    return lines;
  }

  // Reports the current task's own type until the task is done; the number of reports.
  int completeTask() {
    // Starts at one because the report that returns true ends the loop without being counted
    // there: a target of 4 gives three false returns and one true, so 4. The task's own type is
    // needed, since a report of another type returns true at once.
    int reports = 1;
    while (!tasks().fun_任务进度增加(task().任务类型))
      ++reports;
    return reports;
  }

  // A finished task paying one reward.
  void setFinishedTask(奖励类型 kind, int amount) {
    testing_support::editRecord(timed::任务::GetInstance(), [&](auto& record) {
      record.任务数据.任务类型 = 任务类型::炼丹次数;
      record.任务数据.目标数 = 4;
      record.任务数据.当前数 = 4;
      record.任务数据.是否完成 = true;
      record.任务数据.是否领取奖励 = false;
      record.任务数据.奖励数据 = std::map<奖励类型, int>{{kind, amount}};
    });
    tasks().fun_ui刷新();
  }

  testing_support::GameHarness game;
};

// ---- the first task, the button ----

TEST_F(任务Test, FreshGameShowsASlayingChoreAtZeroWithTheMarkHidden) {
  EXPECT_EQ(task().任务类型, 任务类型::除妖次数);
  EXPECT_GE(task().目标数, 3);
  EXPECT_LE(task().目标数, 5);
  EXPECT_EQ(task().当前数, 0);
  EXPECT_EQ(tasks().数据().完成总次数, 0) << "the first task is no claim";
  ASSERT_TRUE(task().奖励数据);
  EXPECT_EQ(task().奖励数据->size(), 1u);
  EXPECT_EQ(buttonTitle(), "除妖次数 :0/" + std::to_string(task().目标数));
  EXPECT_FALSE(markShown());
}

TEST_F(任务Test, ReportsCountUpToTheTargetAndTheNextOneChangesNothing) {
  // With a target of 4, the loop makes three reports that return false and the fourth, after it,
  // returns true.
  const int target = task().目标数;
  for (int done = 1; done < target; ++done) {
    EXPECT_FALSE(tasks().fun_任务进度增加(任务类型::除妖次数)) << done;
    EXPECT_EQ(buttonTitle(), "除妖次数 :" + std::to_string(done) + "/" + std::to_string(target));
    EXPECT_FALSE(markShown());
  }
  EXPECT_TRUE(tasks().fun_任务进度增加(任务类型::除妖次数)) << "the report that completes";
  EXPECT_TRUE(task().是否完成);
  EXPECT_EQ(buttonTitle(), "点我领取奖励");
  EXPECT_TRUE(markShown());

  // True tells the caller that no more reports are wanted, not that this one counted, so the count
  // stays at the target.
  EXPECT_TRUE(tasks().fun_任务进度增加(任务类型::除妖次数)) << "the (N+1)-th report";
  EXPECT_EQ(task().当前数, target);
  EXPECT_FALSE(task().是否领取奖励);
}

TEST_F(任务Test, ReportOfAnotherTypeChangesNothingAndWantsNoMore) {
  // None of these is the type of the first task. Returning true lets a caller that reports unit by
  // unit stop after its first attempt.
  for (const 任务类型 other : {任务类型::除妖穿戴装备, 任务类型::消耗灵石, 任务类型::获得能量}) {
    EXPECT_TRUE(tasks().fun_任务进度增加(other)) << framework::enumName(other);
  }
  EXPECT_EQ(task().当前数, 0);
  EXPECT_FALSE(task().是否完成);
}

// ---- claiming ----

TEST_F(任务Test, ClaimingARunningTaskToastsAndChangesNothing) {
  tasks().fun_任务进度增加(任务类型::除妖次数);
  const Data_任务数据 before = task();
  game.click(kButton);
  EXPECT_EQ(toasts(), (std::vector<std::string>{"任务还未完成"}));
  EXPECT_EQ(task().当前数, 1);
  EXPECT_EQ(task().目标数, before.目标数);
  EXPECT_EQ(task().奖励数据, before.奖励数据) << "no new task";
  EXPECT_EQ(tasks().数据().完成总次数, 0);
  EXPECT_TRUE(rewardLines().empty());
}

TEST_F(任务Test, ClaimingAPaidTaskAgainToastsAndPaysNothing) {
  setFinishedTask(奖励类型::灵石, 7);
  testing_support::editRecord(timed::任务::GetInstance(),
                              [](auto& record) { record.任务数据.是否领取奖励 = true; });
  const double stones = progression::货币::GetInstance().货币数据().灵石数量.Value();
  game.click(kButton);
  EXPECT_EQ(toasts(), (std::vector<std::string>{"任务还未完成"}));
  EXPECT_EQ(progression::货币::GetInstance().货币数据().灵石数量.Value(), stones);
  EXPECT_EQ(tasks().数据().完成总次数, 0);
}

// One claim to test: the reward to set up and the exact floating line it must produce.
struct RewardCase {
  奖励类型 kind;
  int amount;
  const char* line;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RewardCase; it makes failures show the reward line instead of raw bytes.
void PrintTo(const RewardCase& c, std::ostream* out) {
  *out << c.line;
}

// Uses WithParamInterface because the fixture already derives from testing::Test.
class 任务奖励 : public 任务Test, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(任务奖励, ClaimShowsTheRewardLinePaysItAndMovesOn) {
  const RewardCase& reward = GetParam();
  auto& currency = progression::货币::GetInstance().货币数据();
  const double energy = currency.能量数量.Value();
  const double stones = currency.灵石数量.Value();
  setFinishedTask(reward.kind, reward.amount);

  game.click(kButton);

  EXPECT_EQ(rewardLines(), (std::vector<std::string>{reward.line}));
  EXPECT_TRUE(toasts().empty());
  const auto& stock = items::洞府::GetInstance().库存();
  switch (reward.kind) {
    case 奖励类型::丹药:
    case 奖励类型::材料: {
      // The whole amount is of one single kind.
      ASSERT_EQ(stock.size(), 1u);
      EXPECT_EQ(stock[0]->数量.Value(), reward.amount);
      const items::物品类型 expected =
          reward.kind == 奖励类型::丹药 ? items::物品类型::丹药 : items::物品类型::材料;
      EXPECT_EQ(stock[0]->物品数据.类型, expected);
      break;
    }
    case 奖励类型::能量:
      EXPECT_EQ(currency.能量数量.Value(), energy + reward.amount);
      EXPECT_TRUE(stock.empty());
      break;
    case 奖励类型::灵石:
      EXPECT_EQ(currency.灵石数量.Value(), stones + reward.amount);
      EXPECT_TRUE(stock.empty());
      break;
  }
  EXPECT_EQ(tasks().数据().完成总次数, 1);
  EXPECT_EQ(task().任务类型, 任务类型::除妖次数) << "the first claim gives another slaying chore";
  EXPECT_EQ(task().当前数, 0);
  EXPECT_FALSE(task().是否完成);
  EXPECT_FALSE(task().是否领取奖励);
  EXPECT_EQ(buttonTitle(), "除妖次数 :0/" + std::to_string(task().目标数));
}

INSTANTIATE_TEST_SUITE_P(Tasks, 任务奖励,
                         ::testing::Values(RewardCase{奖励类型::丹药, 3, "奖励：丹药 : 3"},
                                           RewardCase{奖励类型::材料, 4, "奖励：材料 : 4"},
                                           RewardCase{奖励类型::能量, 5, "奖励：能量 : 5"},
                                           RewardCase{奖励类型::灵石, 7, "奖励：灵石 : 7"}));

TEST_F(任务Test, PillRewardsAreOfOneKindWhicheverIsDrawn) {
  // Many claims of three pills: each adds three of one pill, and over the claims the
  // drawn pill varies.
  std::set<std::string> drawn;
  auto& cave = items::洞府::GetInstance();
  for (int claim = 0; claim < 40; ++claim) {
    setFinishedTask(奖励类型::丹药, 3);
    const auto before = cave.库存().size();
    std::map<std::string, int> counts;
    for (const auto& record : cave.库存())
      counts[record->物品数据.名称] = record->数量.Value();
    tasks().fun_领取任务奖励_UI();
    int changedKinds = 0;
    for (const auto& record : cave.库存()) {
      const int gained = record->数量.Value() - counts[record->物品数据.名称];
      if (gained == 0) continue;
      ++changedKinds;
      EXPECT_EQ(gained, 3) << record->物品数据.名称;
      drawn.insert(record->物品数据.名称);
    }
    EXPECT_EQ(changedKinds, 1);
    EXPECT_LE(cave.库存().size(), before + 1);
  }
  EXPECT_GT(drawn.size(), 5u) << "the pill is drawn anew for every claim";
}

// ---- the sequence of tasks ----

TEST_F(任务Test, FiveSlayingChoresInAFixedOrderThenRandomTasks) {
  const std::vector<任务类型> chores = {任务类型::除妖次数, 任务类型::除妖次数,
                                        任务类型::除妖穿戴装备, 任务类型::除妖出售装备,
                                        任务类型::除妖次数};
  for (std::size_t i = 0; i < chores.size(); ++i) {
    SCOPED_TRACE("task " + std::to_string(i + 1));
    EXPECT_EQ(task().任务类型, chores[i]);
    EXPECT_GE(task().目标数, 3);
    EXPECT_LE(task().目标数, 5);
    EXPECT_EQ(completeTask(), task().目标数);
    game.click(kButton);
    EXPECT_EQ(tasks().数据().完成总次数, static_cast<int>(i + 1));
  }

  std::set<任务类型> types;
  std::map<int, int> targets;
  std::map<奖励类型, std::set<int>> amounts;
  for (int claim = 0; claim < 400; ++claim) {
    const Data_任务数据& current = task();
    types.insert(current.任务类型);
    ++targets[current.目标数];
    ASSERT_TRUE(current.奖励数据);
    ASSERT_EQ(current.奖励数据->size(), 1u);
    for (const auto& [kind, amount] : *current.奖励数据)
      amounts[kind].insert(amount);
    EXPECT_EQ(buttonTitle(), std::string(framework::enumName(current.任务类型)) + " :0/" +
                                 std::to_string(current.目标数));
    completeTask();
    tasks().fun_领取任务奖励_UI();
  }
  EXPECT_EQ(types.size(), framework::enumCount<任务类型>()) << "every type comes up";
  ASSERT_EQ(targets.size(), 10u) << "targets 3 to 12";
  EXPECT_EQ(targets.begin()->first, 3);
  EXPECT_EQ(targets.rbegin()->first, 12);
  EXPECT_EQ(tasks().数据().完成总次数, 405);

  // Every kind of reward with every amount of its range.
  ASSERT_EQ(amounts.size(), 4u);
  for (const auto& [kind, seen] : amounts) {
    const auto range = 任务::fun_奖励范围(kind);
    std::set<int> expected;
    for (int amount = range.min; amount <= range.max; ++amount)
      expected.insert(amount);
    EXPECT_EQ(seen, expected) << framework::enumName(kind);
  }
}

// Needs no running game, because the range function is static. Both bounds are inclusive, as the
// loop in the test above relies on.
TEST(任务奖励范围, EachKindHasItsRange) {
  const struct {
    奖励类型 kind;
    int min, max;
  } cases[] = {{奖励类型::丹药, 2, 3},
               {奖励类型::材料, 2, 5},
               {奖励类型::能量, 2, 9},
               {奖励类型::灵石, 2, 7}};
  for (const auto& c : cases) {
    EXPECT_EQ(任务::fun_奖励范围(c.kind).min, c.min) << framework::enumName(c.kind);
    EXPECT_EQ(任务::fun_奖励范围(c.kind).max, c.max) << framework::enumName(c.kind);
  }
}

// ---- batches reported unit by unit ----

TEST_F(任务Test, SpendingTaskAtThreeOfTenTakesExactlySevenReports) {
  tasks().fun_创建任务(任务类型::消耗灵石, 10);
  for (int i = 0; i < 3; ++i)
    tasks().fun_任务进度增加(任务类型::消耗灵石);
  // The currency's way: one report per stone, stopping at the first true.
  int reports = 0;
  // Twenty stones are offered, but 3 + 7 reaches the target of 10, so the seventh report returns
  // true and the other 13 are not made.
  for (int stone = 1; stone <= 20; ++stone) {
    ++reports;
    if (tasks().fun_任务进度增加(任务类型::消耗灵石)) break;
  }
  EXPECT_EQ(reports, 7);
  EXPECT_EQ(task().当前数, 10);
  EXPECT_TRUE(task().是否完成);
}

TEST_F(任务Test, APaymentOfTwentyStonesReportsOncePerStone) {
  auto& currency = progression::货币::GetInstance();
  const struct {
    int target;
    int expectedCount;
    bool expectedDone;
  } cases[] = {{10, 10, true}, {30, 23, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("target " + std::to_string(c.target));
    testing_support::placeBalance(currency, progression::货币类型::灵石, 20);
    tasks().fun_创建任务(任务类型::消耗灵石, c.target);
    for (int i = 0; i < 3; ++i)
      tasks().fun_任务进度增加(任务类型::消耗灵石);
    ASSERT_TRUE(currency.fun_增减货币(progression::货币类型::灵石, -20));
    EXPECT_EQ(task().当前数, c.expectedCount);
    EXPECT_EQ(task().是否完成, c.expectedDone);
  }
  testing_support::placeBalance(currency, progression::货币类型::灵石, 20);
  testing_support::placeBalance(currency, progression::货币类型::能量, 5);
  tasks().fun_创建任务(任务类型::获得能量, 12);
  currency.fun_增减货币(progression::货币类型::灵石, -20);
  EXPECT_EQ(task().当前数, 0) << "a spirit-stone payment does not count for energy";
  currency.fun_增减货币(progression::货币类型::能量, -5);
  EXPECT_EQ(task().当前数, 5);
}

// Only a payment that happens counts: not a test of the balance, not a refused payment.
TEST_F(任务Test, OnlyStonesReallyPaidMoveTheSpendingTask) {
  auto& currency = progression::货币::GetInstance();
  const struct {
    const char* what;
    double stones;
    std::function<void()> act;
    int expectedCount;
  } cases[] = {
      {"a test of the balance", 1000,
       [&] { currency.fun_判断货币是否有足够的数量(progression::货币类型::灵石, 20); }, 3},
      {"a payment refused", 50, [&] { currency.fun_增减货币(progression::货币类型::灵石, -100); },
       3},
      {"a price out of reach", 1e18,
       [&] { currency.fun_增减货币(progression::货币类型::灵石, -2e18); }, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::placeBalance(currency, progression::货币类型::灵石, c.stones);
    tasks().fun_创建任务(任务类型::消耗灵石, 1000);
    for (int i = 0; i < 3; ++i)
      tasks().fun_任务进度增加(任务类型::消耗灵石);
    c.act();
    EXPECT_EQ(task().当前数, c.expectedCount);
  }
}

// ---- saving ----

TEST_F(任务Test, ProgressIsSavedWithItsFrameAndTheTaskComesBackAfterARestart) {
  tasks().fun_任务进度增加(任务类型::除妖次数);
  EXPECT_EQ(game.record("任务数据")["任务数据"]["当前数"], 1)
      << "a report is kept with the frame's commit, not only at focus loss";

  const Data_任务数据 before = task();
  game.focusLost();
  const auto stored = game.record("任务数据");
  EXPECT_EQ(stored["完成总次数"], 0);
  EXPECT_EQ(stored["任务数据"]["任务类型"], "除妖次数");
  EXPECT_EQ(stored["任务数据"]["当前数"], 1);
  EXPECT_EQ(stored["任务数据"]["目标数"], before.目标数);

  game.restart();
  // As in the fixture, the systems need a first step after the restart before the task and its
  // button can be read.
  game.advance(app::GameSession::kStep);
  EXPECT_EQ(task().当前数, 1) << "the saved task is kept, not made anew";
  EXPECT_EQ(task().目标数, before.目标数);
  EXPECT_EQ(task().奖励数据, before.奖励数据);
  EXPECT_EQ(buttonTitle(), "除妖次数 :1/" + std::to_string(before.目标数));
}

TEST_F(任务Test, AFinishedTaskIsStillClaimableAfterARestart) {
  completeTask();
  game.focusLost();
  game.restart();
  game.advance(app::GameSession::kStep);
  EXPECT_EQ(buttonTitle(), "点我领取奖励");
  EXPECT_TRUE(markShown());
  game.click(kButton);
  EXPECT_EQ(tasks().数据().完成总次数, 1);
  EXPECT_EQ(rewardLines().size(), 1u);
}

}  // namespace
