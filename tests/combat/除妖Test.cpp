// The core loop: the fight cycle driven by the panel's animations, forging, the
// auto-sell rule, the floating lines and the saved record.
#include "combat/除妖.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "combat/SlayingFixture.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Loader.h"
#include "platform/ui/MovieClip.h"
#include "support/DebugLogCapture.h"
#include "support/PlacedRecord.h"
#include "ui/bindings/Label_text.h"
#include "ui/bindings/bar_ChuYao.h"

namespace {

using combat::自动出售类型;
using combat_testing::SlayingFixture;
using progression::Data_装备数据;
using progression::任务类型;
using progression::装备品质;
using progression::装备类型;

class SlayingTest : public SlayingFixture {
 protected:
  // One fight: the bar's fill, then the death animation.
  double fightLength() { return slaying().除妖数据().除妖时间 + panel().f_死亡->duration(); }
  double bar() { return panel().f_bar_渡劫进度->value(); }
};

// ---- The fight cycle ----

TEST_F(SlayingTest, OneFightPaysTenExperienceOneEnergyOneTaskStepAndOneLogLine) {
  uncapExperience();
  trackTask(任务类型::除妖次数);
  const int experience0 = experience();
  const double energy0 = energy();
  ASSERT_EQ(logCount("除妖成功！！！"), 0);

  // Stops 0.1 s short of the reward; the 0.2 s step further down then crosses it by 0.1 s. The
  // pair pins the moment of payment to that window.
  game.advance(fightLength() - 0.1);
  EXPECT_EQ(experience(), experience0) << "nothing is paid before the death animation ends";
  EXPECT_EQ(taskSteps(), 0);

  game.advance(0.2);
  EXPECT_EQ(experience(), experience0 + 10);
  EXPECT_EQ(energy(), energy0 + 1);
  EXPECT_EQ(taskSteps(), 1);
  EXPECT_EQ(logCount("除妖成功！！！"), 1);
  EXPECT_LT(bar(), 0.2) << "the bar starts again from 0 for the next fight";
}

TEST_F(SlayingTest, TheBarFillsWithTheAttackThenTheDemonDiesAndTheNextOneAppears) {
  game.advance(0.5);
  EXPECT_NEAR(bar(), 0.5, 0.05);
  EXPECT_EQ(panel().f_bar_渡劫进度->max(), 1);
  EXPECT_TRUE(panel().f_特效_攻击->isVisible());
  EXPECT_TRUE(panel().f_攻击->playing());
  EXPECT_FALSE(panel().f_死亡->playing());

  game.advance(0.6);  // the bar is full: the death plays
  EXPECT_FALSE(panel().f_特效_攻击->isVisible());
  EXPECT_FALSE(panel().f_攻击->playing());
  EXPECT_TRUE(panel().f_死亡->playing());

  game.advance(fightLength() - 1.1 + 0.5);  // past the reward and the new demon's fade-in
  const ui::Loader& demon = *panel().f_敌人icon;
  EXPECT_EQ(demon.scaleX(), 1);
  EXPECT_EQ(demon.scaleY(), 1);
  EXPECT_EQ(demon.alpha(), 1);
  const auto& pictures = slaying().妖兽图片();
  EXPECT_NE(std::find(pictures.begin(), pictures.end(), demon.url()), pictures.end());
  EXPECT_TRUE(panel().f_攻击->playing()) << "the next fight is on";
}

TEST_F(SlayingTest, AStartDuringTheFillRestartsItAndTheFightStillPaysOnce) {
  uncapExperience();
  const int experience0 = experience();
  game.advance(0.5);
  slaying().fun_自动除妖();  // as the settings window does when it closes

  // The first fill would have paid by now; the restarted one needs its full second.
  game.advance(fightLength() - 0.1);
  EXPECT_EQ(experience(), experience0);
  game.advance(0.2);
  EXPECT_EQ(experience(), experience0 + 10);
  // The log is counted as well, so a fill that was abandoned but still ran to its end would show
  // up as a second line.
  EXPECT_EQ(logCount("除妖成功！！！"), 1);
}

// The settings window closing during the death: the death plays on and pays once, at its
// end, and the next fight starts from there.
TEST_F(SlayingTest, AStartDuringTheDeathLetsItEndAndPayOnceOnTime) {
  uncapExperience();
  const int experience0 = experience();
  const double energy0 = energy();
  const double fill = slaying().除妖数据().除妖时间;
  game.advance(fill + 0.1);
  ASSERT_TRUE(panel().f_死亡->playing());
  slaying().fun_自动除妖();  // as the settings window does when it closes
  EXPECT_TRUE(panel().f_死亡->playing()) << "the death is not cut short";

  game.advance(fightLength() - fill - 0.2);
  EXPECT_EQ(experience(), experience0) << "not before the death ends";
  game.advance(0.2);
  EXPECT_EQ(experience(), experience0 + 10) << "at the end of the death animation";
  EXPECT_EQ(energy(), energy0 + 1);
  EXPECT_EQ(logCount("除妖成功！！！"), 1);

  game.advance(fightLength());
  EXPECT_EQ(logCount("除妖成功！！！"), 2) << "the next fight runs its usual length";
}

TEST_F(SlayingTest, TheDemonCarriesThePlayersRealm) {
  EXPECT_EQ(panel().f_text_敌人境界->text(), "妖兽境界：练气一阶");
  testing_support::editRecord(player(), [](auto& record) { record.等级 = 10; });
  game.advance(fightLength() + 0.1);
  EXPECT_EQ(panel().f_text_敌人境界->text(), "妖兽境界：筑基一阶");
}

TEST_F(SlayingTest, DemonPicturesAreEveryPictureOfTheDemonFolder) {
  const auto names = engine::Runtime::current().resources().list("Res/妖兽");
  ASSERT_FALSE(names.empty());
  std::set<std::string> expected;
  for (const auto& name : names)
    expected.insert("Res/妖兽/" + name);
  const auto& list = slaying().妖兽图片();
  EXPECT_EQ(std::set<std::string>(list.begin(), list.end()), expected);
  EXPECT_EQ(list.size(), names.size());
  EXPECT_TRUE(expected.count(panel().f_敌人icon->url()));
}

// ---- Forging ----

struct ForgeLevelCase {
  int playerLevel;
  int lowest;
  int highest;
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const ForgeLevelCase& c, std::ostream* os) {
  *os << "player level " << c.playerLevel;
}

// The fixture already derives from ::testing::Test, so only the parameter interface is mixed in;
// TestWithParam would bring in a second Test base.
class ForgedLevels : public SlayingFixture, public ::testing::WithParamInterface<ForgeLevelCase> {};

TEST_P(ForgedLevels, LieBetweenHalfThePlayersLevelAndOneBelowIt) {
  const ForgeLevelCase c = GetParam();
  testing_support::editRecord(player(), [&](auto& record) { record.等级 = c.playerLevel; });
  int lowest = 1000, highest = -1;
  for (int i = 0; i < 400; ++i) {
    auto reward = slaying().fun_获取除妖奖励();
    EXPECT_FALSE(reward.旧装备.has_value()) << "no slot is worn yet";
    lowest = std::min(lowest, reward.新装备.等级);
    highest = std::max(highest, reward.新装备.等级);
  }
  EXPECT_EQ(lowest, c.lowest);
  EXPECT_EQ(highest, c.highest);
}

// Half the level is rounded down, so 99 gives 49 to 98 and 10 gives 5 to 9. For level 1 both ends
// would be 0 and are lifted to the lowest level, 1.
INSTANTIATE_TEST_SUITE_P(PlayerLevels, ForgedLevels,
                         ::testing::Values(ForgeLevelCase{1, 1, 1}, ForgeLevelCase{10, 5, 9},
                                           ForgeLevelCase{99, 49, 98}));

TEST_F(SlayingTest, TheRewardPairHoldsThePieceWornInTheNewPiecesSlot) {
  // The new piece's type is random, so a piece is put into each slot beforehand. Whichever type
  // comes up, there is an old piece to pair with it.
  for (const 装备类型 type : framework::enumValues<装备类型>())
    player().fun_增加装备(piece96(type));
  const auto reward = slaying().fun_获取除妖奖励();
  ASSERT_TRUE(reward.旧装备.has_value());
  EXPECT_EQ(*reward.旧装备, piece96(reward.新装备.类型));
}

struct ForgeEnergyCase {
  double energy;
  bool forges;
  double energyAfter;
};
void PrintTo(const ForgeEnergyCase& c, std::ostream* os) {
  *os << c.energy << " energy";
}

class ForgingEnergy : public SlayingFixture,
                      public ::testing::WithParamInterface<ForgeEnergyCase> {};

// Runs right at the price: 5 energy is just enough and leaves 0, while 4 is refused and stays
// untouched. The drop window and the refusal line must exclude each other.
TEST_P(ForgingEnergy, CostsFiveAndIsRefusedBelow) {
  const ForgeEnergyCase c = GetParam();
  setEnergy(c.energy);
  slaying().fun_炼器();
  EXPECT_EQ(energy(), c.energyAfter);
  const auto windows = game.windows();
  const bool dropShown =
      std::find(windows.begin(), windows.end(), "窗口_除妖奖励") != windows.end();
  EXPECT_EQ(dropShown, c.forges) << "no quality is ticked: a forged piece reaches the drop window";
  const auto lines = floatingLines();
  const bool refused = std::find(lines.begin(), lines.end(), "炼器值不足") != lines.end();
  EXPECT_EQ(refused, !c.forges);
}

INSTANTIATE_TEST_SUITE_P(Energy, ForgingEnergy,
                         ::testing::Values(ForgeEnergyCase{5, true, 0},
                                           ForgeEnergyCase{4, false, 4}));

TEST_F(SlayingTest, TheSlayButtonForges) {
  setEnergy(5);
  game.click("ui_Game.f_ui_除妖.f_btn_除妖");
  EXPECT_EQ(energy(), 0);
  EXPECT_EQ(game.dump("窗口_除妖奖励.f_frame.f_List_奖励列表")["items"].size(), 1u);
}

// ---- The auto-sell rule ----

enum class Worn { None, Weaker, Equal, Stronger };
// Window means the rule did nothing and the choice is left to the player, which fun_自动出售穿戴 reports
// by returning false. The other two make it return true.
enum class Outcome { Window, Sold, Worn };

// One row of the decision table: the two settings, what the weapon slot holds compared with the
// offered piece, and the expected result.
struct AutoSellCase {
  const char* name;
  bool ticked;
  bool keepStronger;
  Worn worn;
  Outcome outcome;
};
void PrintTo(const AutoSellCase& c, std::ostream* os) {
  *os << c.name;
}

class AutoSellRule : public SlayingFixture, public ::testing::WithParamInterface<AutoSellCase> {};

TEST_P(AutoSellRule, SellsWearsOrLeavesThePieceToThePlayer) {
  const AutoSellCase c = GetParam();
  const Data_装备数据 offered = piece96();  // 玄阶, combat power 192, sells for 96
  tick(自动出售类型::玄阶, c.ticked);
  tick(自动出售类型::凡阶);  // another quality ticked changes nothing for a 玄阶 piece
  testing_support::editRecord(slaying(), [&](combat::Data_除妖数据& record) {
    record.战力高于当前装备不出售 = c.keepStronger;
  });
  std::optional<Data_装备数据> worn;
  if (c.worn == Worn::Weaker) worn = piece(装备类型::武器, 装备品质::玄阶, 10, {30, 10, 5, 1});
  if (c.worn == Worn::Equal) worn = piece(装备类型::武器, 装备品质::玄阶, 10, {40, 15, 7, 2});
  if (c.worn == Worn::Stronger) worn = piece(装备类型::武器, 装备品质::玄阶, 10, {49, 19, 9, 4});
  if (worn) player().fun_增加装备(*worn);
  trackTask(c.outcome == Outcome::Worn ? 任务类型::除妖穿戴装备 : 任务类型::除妖出售装备);
  const double stones0 = stones();

  const bool dealt = slaying().fun_自动出售穿戴(offered, worn ? &*worn : nullptr);

  EXPECT_EQ(dealt, c.outcome != Outcome::Window);
  const bool sold = c.outcome == Outcome::Sold;
  EXPECT_EQ(stones(), stones0 + (sold ? 96 : 0));
  EXPECT_EQ(taskSteps(), c.outcome == Outcome::Window ? 0 : 1);
  const auto lines = floatingLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "装备自动出售，获得灵石 96"), sold ? 1 : 0);
  const Data_装备数据* slot = player().fun_获取装备(装备类型::武器);
  if (c.outcome == Outcome::Worn) {
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(*slot, offered);
  } else if (worn) {
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(*slot, *worn) << "the worn piece stays";
  } else {
    EXPECT_EQ(slot, nullptr);
  }
}

// An unticked quality goes to the window whatever else is set, and a ticked one is sold unless
// stronger pieces are kept. With that setting an empty slot takes the piece, a stronger worn piece
// gets it sold, and an equal or weaker one leaves the decision to the player.
INSTANTIATE_TEST_SUITE_P(
    Branches, AutoSellRule,
    ::testing::Values(
        AutoSellCase{"unticked", false, false, Worn::None, Outcome::Window},
        AutoSellCase{"unticked keeping stronger", false, true, Worn::None, Outcome::Window},
        AutoSellCase{"unticked over a weaker piece", false, true, Worn::Weaker, Outcome::Window},
        AutoSellCase{"ticked", true, false, Worn::None, Outcome::Sold},
        AutoSellCase{"ticked over a weaker piece", true, false, Worn::Weaker, Outcome::Sold},
        AutoSellCase{"ticked keeping stronger into an empty slot", true, true, Worn::None,
                     Outcome::Worn},
        AutoSellCase{"ticked keeping stronger over an equal piece", true, true, Worn::Equal,
                     Outcome::Window},
        AutoSellCase{"ticked keeping stronger over a weaker piece", true, true, Worn::Weaker,
                     Outcome::Window},
        AutoSellCase{"ticked keeping stronger under a stronger piece", true, true, Worn::Stronger,
                     Outcome::Sold}));

TEST_F(SlayingTest, WearingAutomaticallySellsThePieceItReplaces) {
  const Data_装备数据 old =
      piece(装备类型::武器, 装备品质::凡阶, 1, {30, 10, 5, 1});  // sells for 2
  player().fun_增加装备(old);
  trackTask(任务类型::除妖穿戴装备);
  const double stones0 = stones();
  // The replaced piece is returned even though it has been sold already, so the caller must not
  // sell it again.
  const auto replaced = slaying().fun_装备(piece96());
  ASSERT_TRUE(replaced.has_value());
  EXPECT_EQ(*replaced, old);
  EXPECT_EQ(*player().fun_获取装备(装备类型::武器), piece96());
  EXPECT_EQ(stones(), stones0 + 2);
  EXPECT_EQ(taskSteps(), 1);
  EXPECT_EQ(floatingLines(), std::vector<std::string>{"装备自动出售，获得灵石 2"});
}

TEST_F(SlayingTest, SellingNothingOnlyWritesADiagnostic) {
  // Installed before the call so that the message is captured; exactly one entry is expected.
  combat_testing::DebugLogCapture capture;
  const double stones0 = stones();
  slaying().fun_出售(nullptr);
  EXPECT_EQ(stones(), stones0);
  EXPECT_TRUE(floatingLines().empty());
  EXPECT_EQ(capture.levelsOf("装备为空").size(), 1u);
}

// ---- Floating lines ----

TEST_F(SlayingTest, FloatingLinesRiseFadeAndReturnToThePool) {
  slaying().fun_领取任务奖励日志("第一行");
  game.advance(0.3);
  slaying().fun_领取任务奖励日志("第二行");
  EXPECT_EQ(floatingLines(), (std::vector<std::string>{"第一行", "第二行"}));
  ui::List* list = panel().f_list_任务奖励;
  auto* second = dynamic_cast<Main::Label_text*>(list->itemAt(1));
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->f_t0->playing());
  // Taken while the animation is running, so the later position can be compared with a real
  // starting point and not with a fixed number.
  const float start = second->y();
  game.advance(0.3);
  EXPECT_LT(second->y(), start) << "a line rises";
  EXPECT_GE(second->y(), 0) << "and stays inside the list, which clips";

  const double lifetime = second->f_t0->duration();
  // The lines started 0.3 s apart, and 0.6 s have passed. This brings the first to its lifetime
  // plus 0.1 s and the second to its lifetime minus 0.2 s; the next 0.4 s end the second too.
  game.advance(lifetime - 0.5);  // the first line has ended, the second not yet
  EXPECT_EQ(floatingLines(), std::vector<std::string>{"第二行"});
  game.advance(0.4);
  EXPECT_TRUE(floatingLines().empty());
  EXPECT_EQ(list->poolSize(), 2) << "both items wait in the pool for the next lines";
}

// ---- The record ----

TEST_F(SlayingTest, AFirstRunRecordHasEveryQualityUnticked) {
  // Losing focus makes the game save, so the record can be read without ending the session.
  game.focusLost();
  const auto stored = game.record("除妖数据");
  EXPECT_EQ(stored["除妖时间"], 1);
  EXPECT_EQ(stored["除妖经验值增加"], 10);
  EXPECT_EQ(stored["单次除妖消耗能量"], 5);
  EXPECT_EQ(stored["是否在除妖"], false);
  EXPECT_EQ(stored["是否自动除妖"], false);
  EXPECT_EQ(stored["战力高于当前装备不出售"], false);
  // A braced list whose entries are pairs starting with a string becomes a JSON object, not an
  // array of arrays.
  const nlohmann::ordered_json unticked = {{"凡阶", false}, {"黄阶", false}, {"玄阶", false},
                                           {"地阶", false}, {"天阶", false}, {"神阶", false}};
  EXPECT_EQ(stored["自动出售类型列表"], unticked);
}

TEST_F(SlayingTest, TheRecordIsSavedOnFocusLossAndLoadedOnTheNextStart) {
  tick(自动出售类型::地阶);
  testing_support::editRecord(slaying(), [](combat::Data_除妖数据& record) {
    record.战力高于当前装备不出售 = true;
    record.除妖时间 = 3;
  });
  game.focusLost();
  game.restart();
  game.advance(app::GameSession::kStep);
  EXPECT_TRUE(slaying().除妖数据().自动出售类型列表.at(自动出售类型::地阶));
  EXPECT_FALSE(slaying().除妖数据().自动出售类型列表.at(自动出售类型::凡阶));
  EXPECT_TRUE(slaying().除妖数据().战力高于当前装备不出售);
  EXPECT_EQ(panel().f_bar_渡劫进度->max(), 3) << "a stored fight length is the bar's maximum";
}

// The toggles are the slaying system's operations: each one is in the store by the end of
// its frame, with no focus loss, so a kill right after a tap keeps it.
TEST_F(SlayingTest, EachAutoSellToggleIsStoredByTheEndOfItsFrame) {
  const struct {
    const char* name;
    std::function<void()> toggle;
    const char* field;
    nlohmann::ordered_json stored;
  } cases[] = {
      {"TickAQuality",
       [this] { slaying().fun_设置自动出售(自动出售类型::玄阶, true); },
       "自动出售类型列表",
       {{"凡阶", false},
        {"黄阶", false},
        {"玄阶", true},
        {"地阶", false},
        {"天阶", false},
        {"神阶", false}}},
      {"UntickIt",
       [this] { slaying().fun_设置自动出售(自动出售类型::玄阶, false); },
       "自动出售类型列表",
       {{"凡阶", false},
        {"黄阶", false},
        {"玄阶", false},
        {"地阶", false},
        {"天阶", false},
        {"神阶", false}}},
      {"KeepStronger", [this] { slaying().fun_设置战力高于当前装备不出售(true); },
       "战力高于当前装备不出售", true},
      {"SellStrongerAgain", [this] { slaying().fun_设置战力高于当前装备不出售(false); },
       "战力高于当前装备不出售", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.toggle();
    game.advance(app::GameSession::kStep);
    EXPECT_EQ(game.record("除妖数据")[c.field], c.stored);
  }
}

// What the drop window's two buttons come to, asked of the system with no window open: a
// sale pays and counts a sale, and a wear once a swap happened; a wear counts at once
// only into an empty slot.
TEST_F(SlayingTest, TheDropsSaleAndWearCountTheirTaskStepsWithoutTheWindow) {
  const struct {
    const char* name;
    bool sell;
    bool flag;  // 已换装 for a sale, 换下旧装备 for a wear
    任务类型 task;
    int steps;
    double stonesGained;
  } cases[] = {
      {"SaleCountsASale", true, false, 任务类型::除妖出售装备, 1, 96},
      {"SaleBeforeASwapCountsNoWear", true, false, 任务类型::除妖穿戴装备, 0, 96},
      {"SaleAfterASwapCountsAWear", true, true, 任务类型::除妖穿戴装备, 1, 96},
      {"WearIntoAnEmptySlotCountsAtOnce", false, false, 任务类型::除妖穿戴装备, 1, 0},
      {"WearThatTakesAPieceOffWaitsForTheSale", false, true, 任务类型::除妖穿戴装备, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    trackTask(c.task);
    const double stones0 = stones();
    if (c.sell) {
      combat::除妖::fun_出售奖励(piece96(), c.flag);
    } else {
      combat::除妖::fun_穿戴奖励(piece96(装备类型::头盔), c.flag);
      ASSERT_NE(player().fun_获取装备(装备类型::头盔), nullptr);
      EXPECT_EQ(*player().fun_获取装备(装备类型::头盔), piece96(装备类型::头盔));
    }
    EXPECT_EQ(taskSteps(), c.steps);
    EXPECT_EQ(stones(), stones0 + c.stonesGained);
  }
}

TEST_F(SlayingTest, NoFightStartsWhileTheSlayingFlagIsSet) {
  uncapExperience();
  testing_support::editRecord(slaying(),
                              [&](combat::Data_除妖数据& record) { record.是否在除妖 = true; });
  game.advance(fightLength() + 0.1);  // the running fight ends; no next one starts
  const int experience1 = experience();
  game.advance(3 * fightLength());
  EXPECT_EQ(experience(), experience1);
  EXPECT_FALSE(panel().f_攻击->playing());
}

}  // namespace
