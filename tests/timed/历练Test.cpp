#include "timed/历练.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Controller.h"
#include "platform/ui/List.h"
#include "platform/ui/ManualUi.h"
#include "platform/ui/ProgressBar.h"
#include "progression/玩家.h"
#include "progression/货币.h"
#include "shell/Game.h"
#include "support/PlacedRecord.h"
#include "timed/MainPanelFixture.h"
#include "timed/窗口_历练.h"
#include "ui/InformationBoxWindow.h"
#include "ui/UIManager.h"
#include "ui/bindings/LiLianitem.h"
#include "ui/bindings/ui_DanChuTiShi.h"
#include "ui/日志.h"

namespace {

using timed::历练;
using timed::窗口_历练;

// Row numbers count from zero and a place's ID is one higher, so row 9 holds ID 10.
constexpr int kDragonPeakIndex = 0;  // 龙之山峰
constexpr int kDarkLand = 9;         // 黑暗禁地

// Expeditions on the main panel: nothing but the expeditions changes experience and the
// balances.
class 历练Test : public testing_timed::MainPanelFixture<历练> {
 protected:
  // Runs advance only while the feature is unlocked, so every test starts unlocked and the lock
  // test switches it off itself.
  历练Test() { unlock(true); }

  void unlock(bool unlocked) {
    testing_support::editRecord(progression::玩家::GetInstance(), [&](auto& record) {
      record.功能开启[progression::功能类型::副本].是否解锁 = unlocked;
    });
  }
  const progression::Data_玩家数据& player() { return progression::玩家::GetInstance().玩家数据(); }
  // A starting state, placed as a load would place it.
  template <class Edit>
  void editPlayer(Edit edit) {
    testing_support::editRecord(progression::玩家::GetInstance(), edit);
  }
  // The pet's health makes up whatever the player lacks of that combat power.
  void setPower(int power) {
    editPlayer([&](auto& record) { record.宠物属性.clear(); });
    const int base = progression::玩家::GetInstance().fun_战力计算();
    editPlayer([&](auto& record) {
      record.宠物属性[progression::属性类型::生命值] = (power - base) * 10;
    });
    ASSERT_EQ(progression::玩家::GetInstance().fun_战力计算(), power);
  }
  const std::vector<timed::Data_历练存储数据>& rows() { return 历练::GetInstance().数据(); }
  const timed::Data_历练存储数据& row(int index) { return rows()[static_cast<std::size_t>(index)]; }
  // Sets up that row; the place's definition stays.
  template <class Edit>
  void editRow(int index, Edit edit) {
    testing_support::editRecord(历练::GetInstance(),
                                [&](auto& all) { edit(all[static_cast<std::size_t>(index)]); });
  }
  double energy() { return progression::货币::GetInstance().货币数据().能量数量.Value(); }

  窗口_历练& open() {
    auto* window = gameui::UIManager::Instance().ShowWindow<窗口_历练>(false);
    ui_.run(0.4);  // past "show"
    return *window;
  }
  Main::LiLianitem& item(int index) {
    ui::List& list = *gameui::UIManager::Instance().GetWindow<窗口_历练>()->_Window_LiLian->f_list;
    list.scrollToView(index);
    auto* found = dynamic_cast<Main::LiLianitem*>(list.itemAt(index));
    EXPECT_NE(found, nullptr) << "row " << index;
    return *found;
  }
  void tap(ui::Node* node) { ASSERT_TRUE(ui_.root.click(*node)) << node->name(); }

  void waitForToastsToGo() { ui_.run(3); }
  std::string messageText() {
    gameui::InformationBoxWindow* box = messageBox();
    return box ? box->content()->f_frame->f_text_conter->plainText() : std::string();
  }
  void answer(bool confirm) {
    gameui::InformationBoxWindow* box = messageBox();
    ASSERT_NE(box, nullptr);
    ui_.run(0.5);
    tap(confirm ? box->content()->f_frame->f_btn_确定 : box->content()->f_frame->f_btn_取消);
    ui_.run(0.5);
  }
};

// ---- the places ----

TEST_F(历练Test, AFreshGameListsTenIdlePlacesFromTheFormulas) {
  // The figures fit whole-number rules. With s = ID / 2 + 1, rounded down, the power is 120 × ID ×
  // s × s, the ten-fold price 40 × ID × s and the length 10 × ID seconds. For ID 4, s is 3, which
  // gives 4320, 480 and 40.
  const struct {
    const char* name;
    int power;
    int seconds;
    int tenFoldPrice;
  } cases[] = {
      {"龙之山峰", 120, 10, 40},      {"魔法之森", 960, 20, 160},    {"暗影洞穴", 1440, 30, 240},
      {"火焰之地", 4320, 40, 480},    {"冰雪之域", 5400, 50, 600},   {"迷失之都", 11520, 60, 960},
      {"天空之塔", 13440, 70, 1120},  {"古老遗迹", 24000, 80, 1600}, {"幻想之谷", 27000, 90, 1800},
      {"黑暗禁地", 43200, 100, 2400},
  };
  ASSERT_EQ(rows().size(), 10U);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(cases[i].name);
    const timed::Data_历练存储数据& r = row(i);
    EXPECT_EQ(r.历练.ID, i + 1);
    EXPECT_EQ(r.历练.名称, cases[i].name);
    EXPECT_EQ(r.历练.图标, cases[i].name);
    EXPECT_EQ(r.历练.描述, "这是一个历练任务");
    EXPECT_EQ(r.历练.需要战力, cases[i].power);
    EXPECT_EQ(r.历练.任务总时间, cases[i].seconds);
    EXPECT_EQ(r.历练.历练十次价格, cases[i].tenFoldPrice);
    EXPECT_EQ(r.任务总时间, 0);
    EXPECT_FALSE(r.是否完成);
  }
}

TEST_F(历练Test, CombatPowerGatesEveryStart) {
  const struct {
    int place;
    int power;
    bool starts;
  } cases[] = {{kDragonPeakIndex, 119, false},
               {kDragonPeakIndex, 120, true},
               {kDarkLand, 43199, false},
               {kDarkLand, 43200, true}};
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.place) + " at " + std::to_string(c.power));
    waitForToastsToGo();
    editRow(c.place, [](auto& r) { r.任务总时间 = 0; });
    setPower(c.power);
    tap(item(c.place).f_btn_历练一次);
    EXPECT_EQ(toasts(), (std::vector<std::string>{c.starts ? "历练开始" : "战力不足!"}));
    EXPECT_EQ(row(c.place).任务总时间, c.starts ? row(c.place).历练.任务总时间 : 0);
    EXPECT_EQ(messageBox(), nullptr);
  }
}

// ---- a run ----

TEST_F(历练Test, ASingleRunEndsOnItsTenthSecondAndTheClaimPaysWhatItShows) {
  setPower(120);
  const double energy0 = energy();
  const double stones0 = stones();
  const int experience0 = player().经验值.Value();
  open();
  tap(item(kDragonPeakIndex).f_btn_历练一次);
  // Nine of the ten seconds: the bar shows seconds run against the length of the run, here 9 of
  // 10.
  ui_.run(9);
  EXPECT_EQ(row(kDragonPeakIndex).当前时间, 9);
  EXPECT_FALSE(row(kDragonPeakIndex).是否完成);
  EXPECT_DOUBLE_EQ(item(kDragonPeakIndex).f_bar_进度->value(), 9);
  EXPECT_DOUBLE_EQ(item(kDragonPeakIndex).f_bar_进度->max(), 10);

  ui_.run(1);
  // A copy, because the claim sets the row's rewards back to 0 and the payments are compared with
  // these numbers afterwards.
  const timed::Data_历练存储数据 done = row(kDragonPeakIndex);
  ASSERT_TRUE(done.是否完成);
  // Finishing resets the seconds but keeps 任务总时间 until the claim, so 是否完成 is what tells a finished
  // run from one that has just started.
  EXPECT_EQ(done.当前时间, 0);
  EXPECT_FALSE(done.是否多次);
  // f = 2: experience (10 to 19) × 2, energy (2 to 5) × 2, spirit stones (2 to 7) × 2.
  EXPECT_TRUE(done.获得经验 >= 20 && done.获得经验 <= 38 && done.获得经验 % 2 == 0)
      << done.获得经验;
  EXPECT_TRUE(done.获得能量 >= 4 && done.获得能量 <= 10 && done.获得能量 % 2 == 0) << done.获得能量;
  EXPECT_TRUE(done.获得灵石 >= 4 && done.获得灵石 <= 14 && done.获得灵石 % 2 == 0) << done.获得灵石;
  EXPECT_EQ(item(kDragonPeakIndex).f_c1->selectedIndex(), 1);
  EXPECT_EQ(item(kDragonPeakIndex).f_label_领取奖励->title(),
            "待领取：经验x" + std::to_string(done.获得经验) + "，能量x" +
                std::to_string(done.获得能量) + "，灵石x" + std::to_string(done.获得灵石));
  // Twice the length of the run: waiting neither loses the reward nor starts another round.
  ui_.run(20);
  EXPECT_TRUE(row(kDragonPeakIndex).是否完成) << "a finished run waits for its claim";

  waitForToastsToGo();
  tap(item(kDragonPeakIndex).f_btn_普通领取);
  EXPECT_EQ(toasts(), (std::vector<std::string>{"领取完成"}));
  EXPECT_EQ(energy(), energy0 + done.获得能量);
  EXPECT_EQ(stones(), stones0 + done.获得灵石);
  EXPECT_EQ(player().经验值.Value(), experience0 + done.获得经验);
  const timed::Data_历练存储数据& claimed = row(kDragonPeakIndex);
  EXPECT_FALSE(claimed.是否完成);
  EXPECT_EQ(claimed.任务总时间, 0);
  // None of the three can be negative here, so a sum of 0 means each of them was cleared.
  EXPECT_EQ(claimed.获得经验 + claimed.获得能量 + claimed.获得灵石, 0);
  EXPECT_EQ(item(kDragonPeakIndex).f_c1->selectedIndex(), 0);
  EXPECT_DOUBLE_EQ(item(kDragonPeakIndex).f_bar_进度->max(), 1) << "an idle row shows an empty bar";
  EXPECT_DOUBLE_EQ(item(kDragonPeakIndex).f_bar_进度->value(), 0);
}

TEST_F(历练Test, ATenFoldRunCostsItsPriceLastsTenTimesAsLongAndPaysTenTimesAsMuch) {
  setPower(43200);
  setStones(3000);
  open();
  // The tap only asks. The 2400 stones leave the balance on the confirm, 3000 - 2400 = 600, and
  // the run then lasts 10 × 100 = 1000 seconds.
  tap(item(kDarkLand).f_btn_历练十次);
  EXPECT_EQ(messageText(), "历练十次需要消耗灵石2400");
  EXPECT_EQ(stones(), 3000) << "nothing is paid before the confirm";
  answer(true);
  EXPECT_EQ(stones(), 600);
  EXPECT_EQ(row(kDarkLand).任务总时间, 1000);
  EXPECT_TRUE(row(kDarkLand).是否多次);

  ui_.run(500, 0.25);
  // The seconds left, as counted by the run itself: the last one ends it.
  const int left = 1000 - row(kDarkLand).当前时间;
  // At least two seconds must remain, so that the next step can stop one second short of the end.
  // With 500 seconds left, 499 bring the count to 999 and one more finishes the run.
  ASSERT_GT(left, 1);
  ui_.run(left - 1, 0.25);
  EXPECT_EQ(row(kDarkLand).当前时间, 999);
  EXPECT_FALSE(row(kDarkLand).是否完成);
  ui_.run(1, 0.25);
  ASSERT_TRUE(row(kDarkLand).是否完成);
  // The factor is the row number plus 2: 2 for the first place, 11 for the tenth. A ten-fold run
  // multiplies by 10 again, so energy is (2 to 5) × 110, or 220 to 550, experience (10 to 19) ×
  // 110 and stones (2 to 7) × 110.
  const int f = 11;
  EXPECT_TRUE(row(kDarkLand).获得能量 >= 220 && row(kDarkLand).获得能量 <= 550 &&
              row(kDarkLand).获得能量 % (10 * f) == 0)
      << row(kDarkLand).获得能量;
  EXPECT_TRUE(row(kDarkLand).获得经验 >= 1100 && row(kDarkLand).获得经验 <= 2090)
      << row(kDarkLand).获得经验;
  EXPECT_TRUE(row(kDarkLand).获得灵石 >= 220 && row(kDarkLand).获得灵石 <= 770)
      << row(kDarkLand).获得灵石;
}

TEST_F(历练Test, TheRewardDrawsReachBothEndsOfTheirRanges) {
  const struct {
    bool tenFold;
    // The bounds are the lowest and highest draw times the factor 2, and times 10 more for a
    // ten-fold run. The top stone draw of 7 gives 14 or 140.
    int lowEnergy, highEnergy, lowStones, highStones, lowExperience, highExperience;
  } cases[] = {{false, 4, 10, 4, 14, 20, 38}, {true, 40, 100, 40, 140, 200, 380}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tenFold ? "ten-fold" : "single");
    // The rewards are drawn into a copy, so the 400 draws leave the row in the game idle and
    // unpaid.
    timed::Data_历练存储数据 r = row(kDragonPeakIndex);
    r.是否多次 = c.tenFold;
    std::vector<int> energies, stoneAmounts, experiences;
    // Experience has the widest range, ten values from 10 to 19. This many draws make it very
    // unlikely that an end is missed by chance.
    for (int draw = 0; draw < 400; ++draw) {
      历练::GetInstance().fun_随机获得奖励(r);
      energies.push_back(r.获得能量);
      stoneAmounts.push_back(r.获得灵石);
      experiences.push_back(r.获得经验);
    }
    EXPECT_EQ(*std::min_element(energies.begin(), energies.end()), c.lowEnergy);
    EXPECT_EQ(*std::max_element(energies.begin(), energies.end()), c.highEnergy);
    EXPECT_EQ(*std::min_element(stoneAmounts.begin(), stoneAmounts.end()), c.lowStones);
    EXPECT_EQ(*std::max_element(stoneAmounts.begin(), stoneAmounts.end()), c.highStones);
    EXPECT_EQ(*std::min_element(experiences.begin(), experiences.end()), c.lowExperience);
    EXPECT_EQ(*std::max_element(experiences.begin(), experiences.end()), c.highExperience);
  }
}

// ---- refusals ----

TEST_F(历练Test, ATenFoldRunWithoutEnoughStonesShowsTheShopBoxAndStaysIdle) {
  setPower(43200);
  // One stone short of the price of 2400. The first box still appears, because the balance is
  // tested only on the confirm, which then brings up the shop message.
  setStones(2399);
  open();
  tap(item(kDarkLand).f_btn_历练十次);
  answer(true);
  EXPECT_EQ(messageText(), "灵石不足，前往商店购买灵石");
  EXPECT_EQ(stones(), 2399);
  EXPECT_EQ(row(kDarkLand).任务总时间, 0);
  EXPECT_FALSE(row(kDarkLand).是否多次);
  const std::vector<std::string> shown = toasts();
  EXPECT_EQ(std::find(shown.begin(), shown.end(), "历练开始"), shown.end());
}

TEST_F(历练Test, CancellingTheTenFoldBoxChangesNothing) {
  setPower(120);
  // Far more than the 40 stones this place asks, so only the cancel can be what keeps it idle.
  setStones(500);
  open();
  tap(item(kDragonPeakIndex).f_btn_历练十次);
  answer(false);
  EXPECT_EQ(stones(), 500);
  EXPECT_EQ(row(kDragonPeakIndex).任务总时间, 0);
  EXPECT_EQ(messageBox(), nullptr);
}

TEST_F(历练Test, ARunningPlaceCannotBeStartedAgain) {
  setPower(120);
  open();
  tap(item(kDragonPeakIndex).f_btn_历练一次);
  ui_.run(3);
  waitForToastsToGo();
  for (const char* button : {"f_btn_历练一次", "f_btn_历练十次"}) {
    SCOPED_TRACE(button);
    // The ten-fold button gives the same toast and no box, so the check for a running place comes
    // before the price is asked.
    tap(item(kDragonPeakIndex).boundField(button).node);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"当前历练还未完成!"}));
    EXPECT_EQ(messageBox(), nullptr);
    waitForToastsToGo();
  }
  EXPECT_EQ(row(kDragonPeakIndex).任务总时间, 10);
}

// Starting and claiming are the system's: they pay and change the row with no window open.
TEST_F(历练Test, TheSystemStartsPaysAndClaimsWithoutTheWindow) {
  using 结果 = 历练::开始结果;
  const int id = row(kDarkLand).历练.ID;
  const int length = row(kDarkLand).历练.任务总时间;  // 100 s; ten-fold 2400 stones
  const struct {
    const char* name;
    bool busy;
    int times;
    double stones;
    结果 result;
    int lengthAfter;
    double stonesAfter;
  } cases[] = {
      {"once, for nothing", false, 1, 5, 结果::开始, length, 5},
      {"ten-fold, paid", false, 10, 5000, 结果::开始, 10 * length, 2600},
      {"ten-fold, one stone short", false, 10, 2399, 结果::灵石不足, 0, 2399},
      {"while one runs", true, 10, 5000, 结果::未完成, 1, 5000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    editRow(kDarkLand, [&](auto& r) { r = {.历练 = r.历练, .任务总时间 = c.busy ? 1 : 0}; });
    setStones(c.stones);
    EXPECT_EQ(历练::GetInstance().fun_开始(id, c.times), c.result);
    EXPECT_EQ(row(kDarkLand).任务总时间, c.lengthAfter);
    EXPECT_EQ(row(kDarkLand).是否多次, c.result == 结果::开始 && c.times > 1);
    EXPECT_EQ(stones(), c.stonesAfter);
  }
  EXPECT_EQ(历练::GetInstance().fun_开始(404, 1), 结果::无此历练);

  editRow(kDarkLand, [](auto& r) {
    r = {.历练 = r.历练, .是否完成 = true, .获得经验 = 11, .获得能量 = 13, .获得灵石 = 7};
  });
  setStones(100);
  const double energy0 = energy();
  const int experience0 = player().经验值.Value();
  历练::GetInstance().fun_领取(id, false);
  EXPECT_EQ(stones(), 107);
  EXPECT_EQ(energy(), energy0 + 13);
  EXPECT_EQ(player().经验值.Value(), experience0 + 11);
  EXPECT_FALSE(row(kDarkLand).是否完成);
  EXPECT_EQ(row(kDarkLand).获得灵石, 0);
  EXPECT_EQ(历练::GetInstance().fun_能否开始(row(kDarkLand)), 结果::战力不足)
      << "idle again, and still too weak for the place";
  EXPECT_EQ(gameui::UIManager::Instance().GetWindow<窗口_历练>(), nullptr) << "no window was made";
}

TEST_F(历练Test, ARunCountsAsRunningFromTheMomentItIsPaidFor) {
  const struct {
    const char* first;
    double stonesAfter;
    int length;
  } cases[] = {{"f_btn_历练一次", 5000, 100}, {"f_btn_历练十次", 2600, 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    editRow(kDarkLand, [](auto& r) { r = {.历练 = r.历练}; });  // idle again
    setPower(43200);
    setStones(5000);
    open();
    tap(item(kDarkLand).boundField(c.first).node);
    // The ten-fold price, paid at once: no tick of the run has come yet.
    if (gameui::InformationBoxWindow* box = messageBox()) tap(box->content()->f_frame->f_btn_确定);
    ASSERT_EQ(row(kDarkLand).当前时间, 0) << "still within the run's first second";
    tap(item(kDarkLand).f_btn_历练十次);
    EXPECT_EQ(messageBox(), nullptr) << "no second price is asked";
    if (messageBox()) answer(true);
    const std::vector<std::string> shown = toasts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "当前历练还未完成!"), shown.end());
    EXPECT_EQ(stones(), c.stonesAfter);
    EXPECT_EQ(row(kDarkLand).任务总时间, c.length) << "the paid run goes on";
    waitForToastsToGo();
  }
}

TEST_F(历练Test, WhileLockedRunningPlacesDoNotAdvance) {
  setPower(120);
  open();
  tap(item(kDragonPeakIndex).f_btn_历练一次);
  ui_.run(4);
  unlock(false);
  // Six times the length of the run, yet the count stays at 4. After unlocking, the 6 seconds
  // still missing finish it, so a lock pauses a run and does not cancel it.
  ui_.run(60);
  EXPECT_EQ(row(kDragonPeakIndex).当前时间, 4);
  EXPECT_FALSE(row(kDragonPeakIndex).是否完成);
  unlock(true);
  ui_.run(6);
  EXPECT_TRUE(row(kDragonPeakIndex).是否完成);
}

// ---- the window ----

TEST_F(历练Test, EachRowShowsItsPlaceItsNeedAndNoDoubledClaim) {
  editPlayer([](auto& record) {
    record.功能开启[progression::功能类型::副本].第一次是否显示红点 = false;
  });
  const auto& entry = player().功能开启.at(progression::功能类型::副本);
  open();
  EXPECT_TRUE(entry.第一次是否显示红点);
  EXPECT_EQ(窗口_历练::fun_行标题("黑暗禁地"), "黑暗\n禁地");
  const struct {
    int index;
    const char* title;
    const char* need;
  } cases[] = {{kDragonPeakIndex, "龙之\n山峰", "需要战力：120"},
               {kDarkLand, "黑暗\n禁地", "需要战力：43200"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    Main::LiLianitem& r = item(c.index);
    EXPECT_EQ(r.title(), c.title);
    EXPECT_EQ(r.f_label_奖励->title(), "获得奖励：经验，能量，灵石若干!");
    EXPECT_EQ(r.f_label_需求->title(), c.need);
    EXPECT_EQ(r.f_c1->selectedIndex(), 0);
    EXPECT_DOUBLE_EQ(r.f_bar_进度->max(), 1);
    EXPECT_DOUBLE_EQ(r.f_bar_进度->value(), 0);
    EXPECT_FALSE(r.f_btn_加倍领取->enabled());
    EXPECT_TRUE(r.f_btn_加倍领取->grayed());
    EXPECT_FLOAT_EQ(r.f_btn_加倍领取->alpha(), 0);
  }
}

}  // namespace
