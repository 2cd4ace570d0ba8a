#include "items/抽奖.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "items/ItemsFixture.h"
#include "items/窗口_商城.h"
#include "items/窗口_抽奖.h"
#include "platform/ui/List.h"
#include "ui/bindings/ChouJiangitem.h"
#include "ui/bindings/Window_ChouJiang.h"

namespace {

using items::抽奖;
using items::物品类型;
using items::窗口_抽奖;

class 抽奖Test : public testing_items::ItemsFixture {
 protected:
  抽奖& lottery() { return 抽奖::GetInstance(); }
  Main::Window_ChouJiang& window() {
    return *gameui::UIManager::Instance().GetWindow<窗口_抽奖>()->_Window_ChouJiang;
  }
  // Every draw takes that many steps.
  void steps(int count) {
    lottery()._步数 = [count] { return count; };
  }
  // What a slot of the wheel holds.
  抽奖::奖品 slot(int index) {
    const items::Data_抽奖数据& held = lottery().奖池()[static_cast<std::size_t>(index)];
    return {held.物品数据->名称, held.奖励数量};
  }
  static std::string prizeBox(const 抽奖::奖品& prize) {
    return fmt::format("中奖物品为\n{0}x{1}\n已自动放入洞府中!", prize.名称, prize.数量);
  }
  std::vector<int> selected() {
    std::vector<int> found;
    for (std::size_t i = 0; i < lottery().奖池().size(); ++i) {
      if (lottery().奖池()[i].是否选中) found.push_back(static_cast<int>(i));
    }
    return found;
  }
  void draw() { tap(window().f_btn_开奖); }
  std::vector<std::string> log() { return gameui::日志::GetInstance()._logList; }
};

TEST_F(抽奖Test, EveryFillHasOnePillOfOneAndElevenMaterialsOfOneToEight) {
  for (int fill = 0; fill < 50; ++fill) {
    lottery().fun_重置奖池();
    ASSERT_EQ(lottery().奖池().size(), 12U);
    int pills = 0;
    for (const auto& s : lottery().奖池()) {
      ASSERT_NE(s.物品数据, nullptr);
      EXPECT_FALSE(s.是否选中);
      if (s.物品数据->类型 == 物品类型::丹药) {
        ++pills;
        EXPECT_EQ(s.奖励数量, 1);
      } else {
        EXPECT_GE(s.奖励数量, 1);
        EXPECT_LE(s.奖励数量, 8);
      }
    }
    EXPECT_EQ(pills, 1);
  }
}

TEST_F(抽奖Test, TheShuffleIsAPermutation) {
  std::vector<int> values{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  抽奖::ShuffleList(values);
  std::vector<int> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  // Comparing the sorted copy shows that no value was lost or doubled. Whether the order changed
  // is not checked, since a shuffle may give back the same order.
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(抽奖Test, TheWindowShowsTheWheelAndTheEnergyPrice) {
  open<窗口_抽奖>();
  EXPECT_EQ(window().f_text_出售价格->text(),
            "<img src='ui://xhsma3veyrvud' width='32' height='32'/>30");
  ASSERT_EQ(window().f_list->numItems(), 12);
  auto* first = dynamic_cast<Main::ChouJiangitem*>(window().f_list->itemAt(0));
  ASSERT_NE(first, nullptr);
  const auto& slot0 = lottery().奖池()[0];
  EXPECT_EQ(first->title(), slot0.物品数据->名称);
  EXPECT_EQ(first->icon(), "Res/物品/" + slot0.物品数据->名称);
  EXPECT_EQ(first->f_text_数量->text(), "x" + std::to_string(slot0.奖励数量));
  EXPECT_FALSE(first->f_特效->isVisible());
}

TEST_F(抽奖Test, ADrawCostsThirtyEnergyAndEndsOnStepCountMinusOneModTwelve) {
  const struct {
    int steps;
    int prize;
  } cases[] = {{24, 11}, {25, 0}, {35, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps);
    setEnergy(45);
    steps(c.steps);
    open<窗口_抽奖>();
    draw();
    EXPECT_DOUBLE_EQ(energy(), 15);
    EXPECT_TRUE(lottery().是否在抽奖());
    EXPECT_FALSE(window().f_closeButton->enabled()) << "no closing during a draw";
    ui_.run(c.steps * 0.1 + 0.05);
    EXPECT_FALSE(lottery().是否在抽奖());
    EXPECT_EQ(selected(), std::vector<int>{c.prize});
    EXPECT_TRUE(window().f_closeButton->enabled());
    auto* shown = dynamic_cast<Main::ChouJiangitem*>(window().f_list->itemAt(c.prize));
    EXPECT_TRUE(shown->f_特效->isVisible()) << "the prize stays highlighted";
    answerTopBox(false);
  }
}

TEST_F(抽奖Test, TooLittleEnergyIsRefusedWithTheBoxThatLeadsToTheShop) {
  setEnergy(20);
  open<窗口_抽奖>();
  draw();
  EXPECT_EQ(messageBoxes(), std::vector<std::string>{"能量不足，前往商店购买灵石"});
  EXPECT_DOUBLE_EQ(energy(), 20);
  EXPECT_FALSE(lottery().是否在抽奖());
  answerTopBox(true);
  EXPECT_TRUE(showing<items::窗口_商城>());
}

TEST_F(抽奖Test, ATapDuringADrawIsRefusedAndTakesNothing) {
  setEnergy(60);
  // 30 steps last 3 s, so the second tap after about 1.5 s falls in the middle of the draw.
  steps(30);
  open<窗口_抽奖>();
  draw();
  ui_.run(1.5);
  draw();
  EXPECT_EQ(toasts(), std::vector<std::string>{"正在抽奖中,请稍后再试!"});
  // 60 - 30: the energy would have paid for a second draw, so the refusal comes from the running
  // draw and not from the price.
  EXPECT_DOUBLE_EQ(energy(), 30);
}

TEST_F(抽奖Test, ThePrizeLandsInTheCaveEitherWayAndOnlyConfirmLogsIt) {
  for (const bool confirm : {true, false}) {
    SCOPED_TRACE(confirm);
    gameui::日志::GetInstance().fun_清除日志();
    setEnergy(30);
    steps(24);
    open<窗口_抽奖>();
    const 抽奖::奖品 prize = slot(11);
    cave().fun_增减物品(prize.名称, -cave().fun_获取数量(prize.名称));
    draw();
    ui_.run(2.5);
    EXPECT_EQ(messageBoxes(), std::vector<std::string>{prizeBox(prize)});
    EXPECT_EQ(cave().fun_获取数量(prize.名称), 0) << "nothing before the answer";
    answerTopBox(confirm);
    EXPECT_EQ(cave().fun_获取数量(prize.名称), prize.数量);
    const auto lines = log();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         fmt::format("抽奖获得{0}x{1}", prize.名称, prize.数量)),
              confirm ? 1 : 0);
    EXPECT_TRUE(selected().empty()) << "the wheel is filled anew";
    EXPECT_EQ(lottery().奖池().size(), 12U);
  }
}

TEST_F(抽奖Test, APrizeLeftUnansweredIsPresentedAtTheNextOpeningAndPaidOnce) {
  setEnergy(30);
  steps(24);
  open<窗口_抽奖>();
  const 抽奖::奖品 prize = slot(11);
  draw();
  ui_.run(2.5);
  closeAllBoxes();  // dismissed by its frame, without an answer
  close<窗口_抽奖>();
  EXPECT_EQ(cave().fun_获取数量(prize.名称), 0);
  open<窗口_抽奖>();
  EXPECT_EQ(messageBoxes(), std::vector<std::string>{prizeBox(prize)});
  answerTopBox(true);
  EXPECT_EQ(cave().fun_获取数量(prize.名称), prize.数量);
}

TEST_F(抽奖Test, ADrawEndingWhileTheWindowIsAwayIsPresentedWhenItOpens) {
  setEnergy(30);
  steps(24);
  open<窗口_抽奖>();
  const 抽奖::奖品 prize = slot(11);
  draw();
  close<窗口_抽奖>();
  ui_.run(2.5);
  EXPECT_TRUE(messageBoxes().empty());
  open<窗口_抽奖>();
  EXPECT_EQ(messageBoxes(), std::vector<std::string>{prizeBox(prize)});
  answerTopBox(false);
  EXPECT_EQ(cave().fun_获取数量(prize.名称), prize.数量);
}

// ---- the lottery's own operations, with no window open ----

TEST_F(抽奖Test, AStartedDrawIsPaidOnceAndARefusedOneTakesNothing) {
  const struct {
    const char* why;
    double energy;
    bool running;
    抽奖::开奖结果 result;
    double energyAfter;
  } cases[] = {
      {"paid", 45, false, 抽奖::开奖结果::开始, 15},
      {"exactly the price", 30, false, 抽奖::开奖结果::开始, 0},
      {"short of energy", 29, false, 抽奖::开奖结果::货币不足, 29},
      {"a draw runs", 45, true, 抽奖::开奖结果::正在抽奖, 45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    steps(24);
    ui_.run(2.5);  // the last case's draw is over
    if (c.running) {
      setEnergy(抽奖::k价格);
      ASSERT_EQ(lottery().fun_开奖(), 抽奖::开奖结果::开始);
    }
    setEnergy(c.energy);
    EXPECT_EQ(lottery().fun_开奖(), c.result);
    EXPECT_DOUBLE_EQ(energy(), c.energyAfter);
    EXPECT_EQ(lottery().是否在抽奖(), c.result != 抽奖::开奖结果::货币不足);
  }
}

TEST_F(抽奖Test, TheDecidedPrizeGoesIntoTheCaveOnceAndTheWheelIsFilledAnew) {
  setEnergy(30);
  steps(24);
  const 抽奖::奖品 prize = slot(11);
  const int held = cave().fun_获取数量(prize.名称);
  ASSERT_EQ(lottery().fun_开奖(), 抽奖::开奖结果::开始);
  EXPECT_FALSE(lottery().fun_领取奖品()) << "nothing while the wheel turns";
  ui_.run(2.5);

  const std::optional<抽奖::奖品> won = lottery().fun_领取奖品();
  ASSERT_TRUE(won);
  EXPECT_EQ(won->名称, prize.名称);
  EXPECT_EQ(won->数量, prize.数量);
  EXPECT_EQ(cave().fun_获取数量(prize.名称), held + prize.数量);
  EXPECT_TRUE(selected().empty()) << "the wheel is filled anew";
  EXPECT_FALSE(lottery().fun_领取奖品()) << "paid once";
  EXPECT_EQ(cave().fun_获取数量(prize.名称), held + prize.数量);
}

}  // namespace
