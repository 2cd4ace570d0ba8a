// Alchemy: the recipes, a batch paid from the cave and paid out into the pill box, the
// continuous mode, collecting, the task step, the saved state, and its window.
#include "items/炼丹.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "framework/EnumNames.h"
#include "items/洞府.h"
#include "items/窗口_炼丹.h"
#include "platform/ui/Root.h"
#include "progression/玩家.h"
#include "support/GameHarness.h"
#include "support/PlacedRecord.h"
#include "support/StoredRecord.h"
#include "timed/任务.h"
#include "ui/InformationBoxWindow.h"
#include "ui/UIManager.h"
#include "ui/bindings/ui_DanChuTiShi.h"
#include "ui/bindings/ui_XinXiKuang.h"
#include "ui/日志.h"

namespace {

using items::丹药大全;
using items::炼丹;
using items::窗口_炼丹;

// The real game, started, with alchemy unlocked, the level held, and the clock put
// between two ticks so that whole seconds of advance are whole ticks.
class 炼丹Test : public ::testing::Test {
 protected:
  // The harness runs one step before the unlock and half a second after it. The restart test
  // repeats this same sequence, so a change of the timing here belongs there too.
  炼丹Test() : game(5, "alchemy") {
    game.advance(app::GameSession::kStep);
    unlock();
    game.advance(0.5);
  }

  void unlock() {
    testing_support::editRecord(progression::玩家::GetInstance(), [](auto& record) {
      record.下一等级经验值 = 1'000'000'000;
      record.功能开启.at(progression::功能类型::炼丹).是否解锁 = true;
    });
  }

  炼丹& alchemy() { return 炼丹::GetInstance(); }
  const items::Data_炼丹存储数据& data() { return alchemy().数据(); }
  // Finished pills waiting in the box, as a save holding them would have them.
  void boxHolds(const std::map<丹药大全, int>& pills) {
    items::Data_炼丹存储数据 record = data();
    for (const auto& [pill, count] : pills)
      record.dict_丹药箱[pill] += count;
    testing_support::loadStored(alchemy(), record);
  }
  items::洞府& cave() { return items::洞府::GetInstance(); }
  int stock(const std::string& name) { return cave().fun_获取数量(name); }
  // Materials for that many 练气丹 batches.
  void materialsFor(int batches) {
    cave().fun_增减物品("灵果", 6 * batches);
    cave().fun_增减物品("灵草", 3 * batches);
    cave().fun_增减物品("灵芝", 1 * batches);
  }
  void select(丹药大全 pill) {
    alchemy().fun_添加炼丹任务(data().炼丹数据[static_cast<std::size_t>(pill)]);
  }
  void ticks(int count) { game.advance(count); }
  int box(丹药大全 pill) {
    const auto found = data().dict_丹药箱.find(pill);
    return found == data().dict_丹药箱.end() ? 0 : found->second;
  }
  bool redDot() { return game.dump("ui_Game.f_ui_除妖.f_btn_炼丹.f_image_红点")["visible"]; }
  void trackTask() {
    testing_support::editRecord(timed::任务::GetInstance(), [](auto& record) {
      record.任务数据.任务类型 = progression::任务类型::炼丹次数;
      record.任务数据.目标数 = 1'000'000;
      record.任务数据.当前数 = 0;
      record.任务数据.是否完成 = false;
    });
  }

  窗口_炼丹& open() {
    auto* window = gameui::UIManager::Instance().ShowWindow<窗口_炼丹>(false);
    game.advance(0.4);
    return *window;
  }
  std::vector<std::string> toasts() { return game.toastTexts(); }
  std::vector<std::string> messageBoxes() { return game.messageBoxTexts(); }

  testing_support::GameHarness game;
};

// ---- recipes ----

TEST_F(炼丹Test, EachPillsRecipeGrowsWithItsRealm) {
  ASSERT_EQ(data().炼丹数据.size(), 11U);
  struct Case {
    丹药大全 pill;
    int seconds, 灵果, 灵草, 灵芝;
  };
  const Case cases[] = {{丹药大全::练气丹, 5, 6, 3, 1},
                        {丹药大全::元婴丹, 20, 24, 12, 4},
                        {丹药大全::仙人丹, 55, 66, 33, 11}};
  for (const Case& c : cases) {
    const items::Data_炼丹数据& recipe = data().炼丹数据[static_cast<std::size_t>(c.pill)];
    EXPECT_EQ(recipe.丹药, c.pill);
    EXPECT_EQ(recipe.耗时, c.seconds);
    EXPECT_EQ(recipe.产出数量, 1);
    const std::vector<std::pair<progression::材料大全, int>> materials(recipe.dict_材料.begin(),
                                                                       recipe.dict_材料.end());
    const std::vector<std::pair<progression::材料大全, int>> expected = {
        {progression::材料大全::灵果, c.灵果},
        {progression::材料大全::灵草, c.灵草},
        {progression::材料大全::灵芝, c.灵芝}};
    EXPECT_EQ(materials, expected)
        << framework::enumName(c.pill) << ": in the order 灵果, 灵草, 灵芝";
  }
}

// ---- a batch ----

TEST_F(炼丹Test, ABatchTakesItsMaterialsOnTheFirstTickAndPaysOnePillIntoTheBoxOnTheFifth) {
  materialsFor(1);
  trackTask();
  select(丹药大全::练气丹);
  alchemy().fun_开始炼丹();

  ticks(1);
  EXPECT_EQ(stock("灵果") + stock("灵草") + stock("灵芝"), 0) << "paid on the first tick";
  EXPECT_TRUE(data().是否扣费);
  EXPECT_EQ(data().当前时间, 1);
  ticks(3);
  EXPECT_EQ(box(丹药大全::练气丹), 0);
  EXPECT_FALSE(redDot());

  ticks(1);
  EXPECT_EQ(box(丹药大全::练气丹), 1);
  EXPECT_EQ(stock("练气丹"), 0) << "the pills wait in the box";
  EXPECT_FALSE(data().是否在炼丹) << "a single batch ends in idle";
  EXPECT_EQ(data().当前时间, 0);
  EXPECT_TRUE(redDot());
  EXPECT_EQ(timed::任务::GetInstance().数据().任务数据.当前数, 1);
  const auto& log = gameui::日志::GetInstance()._logList;
  EXPECT_NE(std::find(log.begin(), log.end(), "炼制了练气丹"), log.end());

  ticks(10);
  EXPECT_EQ(box(丹药大全::练气丹), 1) << "idle makes nothing more";
}

TEST_F(炼丹Test, ShortMaterialsTakeNothingAndHoldTimeUntilTheStockAllows) {
  cave().fun_增减物品("灵果", 6);
  cave().fun_增减物品("灵草", 3);  // no 灵芝
  select(丹药大全::练气丹);
  alchemy().fun_开始炼丹();
  // The batch is started but cannot pay. The shortage stops the clock at 0 on each of these ticks,
  // and the two materials that are there stay untouched.
  ticks(3);
  EXPECT_TRUE(data().是否材料不足);
  EXPECT_FALSE(data().是否扣费);
  EXPECT_EQ(data().当前时间, 0);
  EXPECT_EQ(stock("灵果"), 6) << "nothing is taken while one material is missing";
  EXPECT_EQ(stock("灵草"), 3);

  cave().fun_增减物品("灵芝", 1);
  // The first tick that finds all three materials pays and counts as second 1 without another
  // start call. The four ticks below then complete the batch: 1 + 4 = 5.
  ticks(1);
  EXPECT_FALSE(data().是否材料不足);
  EXPECT_EQ(data().当前时间, 1);
  ticks(4);
  EXPECT_EQ(box(丹药大全::练气丹), 1);
}

TEST_F(炼丹Test, ContinuousModeRefinesUntilTheMaterialsRunOut) {
  materialsFor(2);
  select(丹药大全::练气丹);
  alchemy().fun_一直炼丹();
  // Two batches of five ticks fit exactly, so the second one has to pay on tick 6 with no idle
  // tick between them.
  ticks(10);
  EXPECT_EQ(box(丹药大全::练气丹), 2);
  ticks(1);
  EXPECT_TRUE(data().是否在炼丹) << "continuous mode waits for more";
  EXPECT_TRUE(data().是否材料不足);
  EXPECT_EQ(data().当前时间, 0);
  // Five more ticks are one whole batch, so time that ran without materials would show up as a
  // third pill.
  ticks(5);
  EXPECT_EQ(box(丹药大全::练气丹), 2);
  EXPECT_EQ(data().当前时间, 0);
}

TEST_F(炼丹Test, StoppingAPaidBatchLosesItsMaterialsAndKeepsTheBoxAndTheSelection) {
  boxHolds({{丹药大全::筑基丹, 1}});
  materialsFor(1);
  select(丹药大全::练气丹);
  alchemy().fun_一直炼丹();
  ticks(2);
  alchemy().fun_停止炼丹();
  EXPECT_EQ(data().当前时间, 0);
  EXPECT_FALSE(data().是否在炼丹 || data().是否扣费 || data().是否材料不足 || data().是否一直炼制);
  ASSERT_TRUE(data().当前炼丹);
  EXPECT_EQ(data().当前炼丹->丹药, 丹药大全::练气丹);
  EXPECT_EQ(box(丹药大全::筑基丹), 1);
  EXPECT_EQ(stock("灵果"), 0) << "nothing is returned";
}

TEST_F(炼丹Test, LockedOrWithoutARecipeTicksChangeNothing) {
  materialsFor(1);
  alchemy().fun_开始炼丹();  // no recipe picked
  ticks(6);
  EXPECT_EQ(stock("灵果"), 6);
  EXPECT_EQ(data().当前时间, 0);

  select(丹药大全::练气丹);
  testing_support::editRecord(progression::玩家::GetInstance(), [&](auto& record) {
    record.功能开启.at(progression::功能类型::炼丹).是否解锁 = false;
  });
  ticks(6);
  EXPECT_EQ(stock("灵果"), 6);
  EXPECT_EQ(box(丹药大全::练气丹), 0);
}

TEST_F(炼丹Test, ARecipeIsNotReplacedWhileABatchRuns) {
  select(丹药大全::练气丹);
  // There are no materials and no tick passes, so the recipe is held from the start call on and
  // not only from the payment.
  alchemy().fun_开始炼丹();
  select(丹药大全::仙人丹);
  EXPECT_EQ(data().当前炼丹->丹药, 丹药大全::练气丹);
}

TEST_F(炼丹Test, APickSelectsOnlyAnIdleFurnacesRecipeWhoseMaterialsTheCaveHolds) {
  using 结果 = 炼丹::选择结果;
  using 缺少 = std::vector<std::pair<progression::材料大全, int>>;
  const struct {
    const char* why;
    int batches;  // materials for that many 练气丹 batches
    bool running;
    int index;
    结果 result;
    缺少 short_;
  } cases[] = {
      {"held", 1, false, 0, 结果::已选择, {}},
      {"none held",
       0,
       false,
       1,
       结果::材料不足,
       {{progression::材料大全::灵果, 12},
        {progression::材料大全::灵草, 6},
        {progression::材料大全::灵芝, 2}}},
      {"one short",
       1,
       false,
       1,
       结果::材料不足,
       {{progression::材料大全::灵果, 12}, {progression::材料大全::灵草, 6}}},
      {"past the last recipe", 1, false, 11, 结果::无此配方, {}},
      {"before the first", 1, false, -1, 结果::无此配方, {}},
      {"a batch runs", 1, true, 0, 结果::正在炼丹, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    alchemy().fun_停止炼丹();
    for (const char* material : {"灵果", "灵草", "灵芝"})
      cave().fun_增减物品(material, -stock(material));
    materialsFor(c.batches);
    if (c.index == 1 && c.batches == 1) cave().fun_增减物品("灵芝", 1);  // 筑基丹 needs 2
    select(丹药大全::仙人丹);
    if (c.running) alchemy().fun_开始炼丹();

    const 炼丹::选择 pick = alchemy().fun_选择配方(c.index);
    EXPECT_EQ(pick.结果, c.result);
    EXPECT_EQ(pick.缺少, c.short_);
    const 丹药大全 selected =
        c.result == 结果::已选择 ? static_cast<丹药大全>(c.index) : 丹药大全::仙人丹;
    EXPECT_EQ(data().当前炼丹->丹药, selected);
    EXPECT_EQ(stock("灵果"), 6 * c.batches) << "nothing is taken by a pick";
  }
}

TEST_F(炼丹Test, AStartNeedsARecipeAndAnIdleFurnace) {
  using 结果 = 炼丹::开始结果;
  EXPECT_EQ(alchemy().fun_开始炼丹(), 结果::未选配方);
  EXPECT_EQ(alchemy().fun_一直炼丹(), 结果::未选配方);
  EXPECT_FALSE(data().是否在炼丹 || data().是否一直炼制);

  select(丹药大全::练气丹);
  EXPECT_EQ(alchemy().fun_开始炼丹(), 结果::开始);
  EXPECT_EQ(alchemy().fun_一直炼丹(), 结果::正在炼丹);
  EXPECT_FALSE(data().是否一直炼制) << "a refused start changes no mode";
  alchemy().fun_停止炼丹();
  EXPECT_EQ(alchemy().fun_一直炼丹(), 结果::开始);
  EXPECT_TRUE(data().是否在炼丹 && data().是否一直炼制);
}

// ---- collecting ----

TEST_F(炼丹Test, CollectingMovesTheBoxIntoTheCaveAndHidesTheDot) {
  boxHolds({{丹药大全::练气丹, 2}, {丹药大全::筑基丹, 1}});
  alchemy().fun_显示红点(true);
  open();
  game.click("窗口_炼丹.f_frame.f_btn_取丹");
  EXPECT_EQ(messageBoxes(), std::vector<std::string>{"炼制的丹药：\n练气丹 x2\n筑基丹 x1\n"});
  EXPECT_EQ(stock("练气丹"), 2);
  EXPECT_EQ(stock("筑基丹"), 1);
  EXPECT_TRUE(data().dict_丹药箱.empty());
  EXPECT_FALSE(redDot());
  EXPECT_FALSE(game.dump("窗口_炼丹.f_frame.f_提示图片")["visible"])
      << "the box picture goes at once";

  game.click("InformationBoxWindow.f_frame.f_btn_确定");  // the box covers the button
  game.advance(0.5);
  game.click("窗口_炼丹.f_frame.f_btn_取丹");
  EXPECT_EQ(toasts().back(), "已经没有丹药了");
  EXPECT_EQ(stock("练气丹"), 2);
}

// ---- persistence ----

TEST_F(炼丹Test, APaidBatchGoesOnAfterARestartWithoutPayingAgain) {
  materialsFor(2);
  select(丹药大全::练气丹);
  alchemy().fun_开始炼丹();
  ticks(3);
  boxHolds({{丹药大全::元婴丹, 4}});
  game.focusLost();
  game.restart();
  game.advance(app::GameSession::kStep);
  unlock();
  game.advance(0.5);

  EXPECT_TRUE(data().是否扣费);
  EXPECT_EQ(data().当前时间, 3);
  EXPECT_EQ(box(丹药大全::元婴丹), 4);
  ASSERT_EQ(data().炼丹数据.size(), 11U) << "the recipes are rebuilt";
  ticks(2);
  EXPECT_EQ(box(丹药大全::练气丹), 1);
  EXPECT_EQ(stock("灵果"), 6) << "the second batch's materials were not taken";
}

// ---- the window ----

TEST_F(炼丹Test, PickingARecipeWithoutItsMaterialsListsTheShortageAndSelectsNothing) {
  // Ten 灵草 cover the three needed, so the message names only 灵果 and 灵芝 as short. The second half
  // lists what is held and leaves out materials with none in stock.
  cave().fun_增减物品("灵草", 10);
  open();
  game.click("窗口_炼丹.f_frame.f_list_炼制丹.#0");
  EXPECT_EQ(messageBoxes(),
            std::vector<std::string>{
                "材料不足，需要如下：\n灵果 x6\n灵芝 x1\n\n您目前拥有如下：\n灵草 x10\n"});
  EXPECT_FALSE(data().当前炼丹);
  EXPECT_EQ(stock("灵草"), 10);
}

TEST_F(炼丹Test, PickingARecipeWithItsMaterialsSelectsItAndTheWindowShowsTheBatch) {
  testing_support::editRecord(progression::玩家::GetInstance(), [](auto& placed) {
    placed.功能开启.at(progression::功能类型::炼丹).第一次是否显示红点 = false;
  });
  const auto& record =
      progression::玩家::GetInstance().玩家数据().功能开启.at(progression::功能类型::炼丹);
  materialsFor(1);
  open();
  EXPECT_TRUE(record.第一次是否显示红点);
  EXPECT_EQ(game.dump("窗口_炼丹.f_frame.f_list_炼制丹")["items"].size(), 11U);
  EXPECT_EQ(game.text("窗口_炼丹.f_frame.f_list_炼制丹.#10"), "仙人丹");

  game.click("窗口_炼丹.f_frame.f_list_炼制丹.#0");
  EXPECT_TRUE(messageBoxes().empty());
  EXPECT_EQ(game.text("窗口_炼丹.f_frame.f_text_炼制丹药"), "练气丹");
  EXPECT_EQ(game.text("窗口_炼丹.f_frame.f_list_药材.#0"), "灵果");
  EXPECT_EQ(game.text("窗口_炼丹.f_frame.f_list_药材.#0.f_text_数量"), "x6");
  EXPECT_EQ(game.dump("窗口_炼丹.f_frame.f_list_库存")["items"].size(), 3U);

  game.click("窗口_炼丹.f_frame.f_btn_炼制");
  game.advance(2.0);
  EXPECT_EQ(game.dump("窗口_炼丹.f_frame.f_bar_进度")["max"], 5);
  EXPECT_EQ(game.dump("窗口_炼丹.f_frame.f_bar_进度")["value"], 2);
  EXPECT_EQ(game.dump("窗口_炼丹.f_frame.f_list_库存")["items"].size(), 0U) << "all were used";

  game.click("窗口_炼丹.f_frame.f_btn_炼制");
  EXPECT_EQ(toasts().back(), "已经开始炼丹了");
  game.click("窗口_炼丹.f_frame.f_btn_一直炼制");
  EXPECT_EQ(toasts().back(), "已经在炼丹了");
  game.click("窗口_炼丹.f_frame.f_list_炼制丹.#1");
  EXPECT_EQ(messageBoxes().back(), "你已经在炼丹了，请先取消炼丹");
  EXPECT_EQ(data().当前炼丹->丹药, 丹药大全::练气丹);
}

TEST_F(炼丹Test, TheStartButtonsNeedARecipe) {
  open();
  game.click("窗口_炼丹.f_frame.f_btn_炼制");
  EXPECT_EQ(toasts().back(), "选择炼制的丹药");
  game.click("窗口_炼丹.f_frame.f_btn_一直炼制");
  EXPECT_EQ(toasts().back(), "选择炼制的丹药");
  EXPECT_FALSE(data().是否在炼丹);
}

TEST_F(炼丹Test, CancellingAsksFirstAndOnlyTheConfirmStops) {
  materialsFor(1);
  select(丹药大全::练气丹);
  alchemy().fun_开始炼丹();
  open();
  game.click("窗口_炼丹.f_frame.f_btn_取消炼制");
  EXPECT_EQ(messageBoxes(), std::vector<std::string>{"取消炼制不会返回材料，是否取消？"});
  // The click has only opened the question, so the batch must still be running here.
  EXPECT_TRUE(data().是否在炼丹) << "not before the answer";
  game.click("InformationBoxWindow.f_frame.f_btn_确定");
  game.advance(1.0);
  EXPECT_FALSE(data().是否在炼丹);
  EXPECT_EQ(game.dump("窗口_炼丹.f_frame.f_bar_进度")["value"], 0);
}

TEST_F(炼丹Test, AShortageAfterPickingShowsInTheWindow) {
  materialsFor(1);
  open();
  game.click("窗口_炼丹.f_frame.f_list_炼制丹.#0");
  // Removed after the pick, which had passed its material check. The shortage then comes up on a
  // tick of the started batch, and the window has to show it.
  cave().fun_增减物品("灵芝", -1);
  game.click("窗口_炼丹.f_frame.f_btn_一直炼制");
  game.advance(1.0);
  EXPECT_EQ(game.text("窗口_炼丹.f_frame.f_text_提示"), "材料不足!");
}

TEST_F(炼丹Test, TheSlayingPanelsButtonOpensTheWindowOnceTheGateIsPassed) {
  testing_support::editRecord(progression::玩家::GetInstance(), [](auto& record) {
    record.等级 = record.功能开启.at(progression::功能类型::炼丹).开启等级;
  });
  game.click("ui_Game.f_ui_除妖.f_btn_炼丹");
  game.advance(0.4);
  auto* window = gameui::UIManager::Instance().GetWindow<窗口_炼丹>();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isShowing());
}

TEST_F(炼丹Test, TheWindowsLook) {
  materialsFor(3);
  boxHolds({{丹药大全::练气丹, 1}});
  open();
  game.click("窗口_炼丹.f_frame.f_list_炼制丹.#0");
  game.click("窗口_炼丹.f_frame.f_btn_一直炼制");
  game.advance(3.0);
  game.screenshot("炼丹.png");
}

}  // namespace
