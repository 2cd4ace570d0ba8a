#include "progression/窗口_突破.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/洞府.h"
#include "platform/ui/ManualUi.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "progression/玩家.h"
#include "shell/Game.h"
#include "support/PlacedRecord.h"
#include "ui/InformationBoxWindow.h"
#include "ui/UIManager.h"
#include "ui/bindings/ui_DanChuTiShi.h"
#include "ui/日志.h"

namespace {

using progression::窗口_突破;

// The main panel with the player and the cave, and no slaying loop: nothing but the
// test changes experience or draws random numbers while a breakthrough runs.
class 窗口_突破Test : public ::testing::Test {
 protected:
  窗口_突破Test() {
    auto& systems = ui_.runtime.scene().CreateGameObject("Systems");
    systems.AddBehaviour<shell::Game>();
    systems.AddBehaviour<gameui::日志>();
    systems.AddBehaviour<progression::玩家>();
    systems.AddBehaviour<items::洞府>();
    ui_.run(0.1);
  }

  const progression::Data_玩家数据& player() { return progression::玩家::GetInstance().玩家数据(); }
  // A starting state, placed as a load would place it.
  template <class Edit>
  void editPlayer(Edit edit) {
    testing_support::editRecord(progression::玩家::GetInstance(), edit);
  }
  items::洞府& cave() { return items::洞府::GetInstance(); }

  // A full bar at that level: the breakthrough is due, at that chance (also the base).
  void breakthroughDue(int level, int chance) {
    editPlayer([&](auto& record) { record.等级 = level; });
    const int needed = progression::玩家::fun_获取下一等级经验值(level);
    editPlayer([&](auto& record) {
      record.下一等级经验值 = needed;
      record.经验值 = needed;
      record.是否需要突破 = true;
      record.当前等级突破几率 = chance;
      record.实际突破几率 = chance;
    });
  }

  窗口_突破& open() {
    auto* window = gameui::UIManager::Instance().ShowWindow<窗口_突破>(false);
    ui_.run(0.4);  // past "show"
    return *window;
  }

  Main::Window_TuPo& frame() {
    return *gameui::UIManager::Instance().GetWindow<窗口_突破>()->_uiTuPo;
  }
  std::string text(ui::Text* node) { return node->text(); }
  std::string chanceText() { return text(frame().f_突破几率); }

  // A failed ASSERT leaves just this helper; the test body carries on after it.
  void tap(ui::Node* node) { ASSERT_TRUE(ui_.root.click(*node)) << node->name(); }
  void takePill() { tap(frame().f_丹药); }

  // Runs a breakthrough to its end with a fixed roll; the number of rolls.
  int breakThrough(int roll) {
    int rolls = 0;
    gameui::UIManager::Instance().GetWindow<窗口_突破>()->_掷骰 = [&rolls, roll] {
      ++rolls;
      return roll;
    };
    tap(frame().f_btn_突破);
    ui_.run(窗口_突破::kRunSeconds + 0.1);
    return rolls;
  }

  std::vector<std::string> toasts() {
    std::vector<std::string> texts;
    for (ui::Node* popup : ui_.root.popups()) {
      if (auto* toast = dynamic_cast<Main::ui_DanChuTiShi*>(popup)) {
        texts.push_back(toast->f_text_info->text());
      }
    }
    return texts;
  }

  std::vector<std::string> messageBoxes() {
    std::vector<std::string> texts;
    for (ui::Window* window : ui_.root.windows()) {
      if (auto* box = dynamic_cast<gameui::InformationBoxWindow*>(window); box && !box->closing()) {
        texts.push_back(box->content()->f_frame->f_text_conter->plainText());
      }
    }
    return texts;
  }

  bool windowShowing() { return gameui::UIManager::Instance().GetWindow<窗口_突破>()->isShowing(); }

  testing_ui::ManualUi ui_;
};

// ---- what the window shows ----

TEST_F(窗口_突破Test, LevelNineShowsBothRealmsAndTheQiPill) {
  // Level 9 is the last step of its realm, so the next level crosses into another and the two
  // labels name different realms.
  breakthroughDue(9, 30);
  cave().fun_增减物品("练气丹", 4);
  open();
  EXPECT_EQ(text(frame().f_text_当前境界), "练气九阶");
  EXPECT_EQ(text(frame().f_text_需突破的境界), "筑基一阶");
  EXPECT_EQ(chanceText(), "突破几率：30%");
  EXPECT_EQ(frame().f_c1->selectedPage(), "可突破");
  EXPECT_EQ(frame().f_丹药->title(), "练气丹");
  EXPECT_EQ(frame().f_丹药->icon(), "Res/物品/练气丹");
  EXPECT_EQ(text(frame().f_text_库存数量), "练气丹剩余:4");
  EXPECT_DOUBLE_EQ(frame().f_bar_进度->value(), 0);
  EXPECT_DOUBLE_EQ(frame().f_bar_进度->max(), 1);
  EXPECT_FALSE(frame().f_动画->isVisible()) << "the animation plays only during a run";
}

TEST_F(窗口_突破Test, TheRealmsPillFollowsTheLevel) {
  const struct {
    int level;
    const char* pill;
  } cases[] = {{1, "练气丹"}, {10, "筑基丹"}, {50, "分神丹"}, {99, "仙人丹"}};
  for (const auto& c : cases) {
    breakthroughDue(c.level, 50);
    // The window stays open between cases, so a direct call draws the new level instead of a fresh
    // opening.
    open().fun_初始化UI();
    EXPECT_EQ(frame().f_丹药->title(), c.pill) << c.level;
    EXPECT_EQ(text(frame().f_text_库存数量), std::string(c.pill) + "剩余:0");
  }
}

TEST_F(窗口_突破Test, WithoutTheFlagBothTextsSayNoBreakthroughIsNeeded) {
  editPlayer([&](auto& record) { record.等级 = 4; });
  open();
  EXPECT_EQ(text(frame().f_text_当前境界), "练气四阶");
  EXPECT_EQ(text(frame().f_text_需突破的境界), "当前不需要突破");
  EXPECT_EQ(chanceText(), "当前不需要突破");
  EXPECT_EQ(frame().f_c1->selectedPage(), "不可突破") << "no arrow to a next realm";
}

// The last level has no realm to break through to: the window says the road ends and offers
// no button, also with a full bar; the level before still offers the last realm.
TEST_F(窗口_突破Test, AtTheLastLevelTheWindowSaysTheRoadEnds) {
  const struct {
    int level;
    const char* target;
    const char* chance;
    const char* page;
    bool button;
  } cases[] = {{98, "仙人九阶", "突破几率：40%", "可突破", true},
               {99, 窗口_突破::k尽头文本, 窗口_突破::k最高境界文本, "不可突破", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    breakthroughDue(c.level, 40);
    open().fun_初始化UI();
    EXPECT_EQ(text(frame().f_text_需突破的境界), c.target);
    EXPECT_EQ(chanceText(), c.chance);
    EXPECT_EQ(frame().f_c1->selectedPage(), c.page);
    EXPECT_EQ(frame().f_btn_突破->isVisible(), c.button);
  }
  gameui::UIManager::Instance().GetWindow<窗口_突破>()->fun_突破();
  ui_.run(窗口_突破::kRunSeconds + 0.5);
  EXPECT_EQ(player().等级.Value(), 99) << "no breakthrough past the last level";
  cave().fun_增减物品("仙人丹", 1);
  takePill();
  EXPECT_EQ(toasts(), std::vector<std::string>{窗口_突破::k最高境界文本});
  EXPECT_EQ(cave().fun_获取数量("仙人丹"), 1) << "no chance left to raise: the pill is kept";
  EXPECT_EQ(player().当前等级突破几率, 40);
}

TEST_F(窗口_突破Test, EveryOpeningRedraws) {
  editPlayer([&](auto& record) { record.等级 = 4; });
  open();
  gameui::UIManager::Instance().HideWindow<窗口_突破>(false);
  ui_.run(0.4);
  breakthroughDue(12, 55);
  open();
  EXPECT_EQ(text(frame().f_text_当前境界), "筑基三阶");
  EXPECT_EQ(text(frame().f_text_需突破的境界), "筑基四阶");
  EXPECT_EQ(chanceText(), "突破几率：55%");
}

// ---- taking pills ----

TEST_F(窗口_突破Test, FivePillsRaiseNinetyFiveToAHundredAndTheSixthIsKept) {
  breakthroughDue(1, 95);
  cave().fun_增减物品("练气丹", 10);
  open();
  EXPECT_EQ(chanceText(), "突破几率：95%");
  // Each pill adds one point and lowers the stock by one: 95 + 5 = 100 and 10 - 5 = 5.
  for (int pill = 1; pill <= 5; ++pill)
    takePill();
  EXPECT_EQ(player().当前等级突破几率, 100);
  EXPECT_EQ(player().实际突破几率, 95) << "pills raise only the current chance";
  EXPECT_EQ(chanceText(), "突破几率：100%");
  EXPECT_EQ(text(frame().f_text_库存数量), "练气丹剩余:5");
  EXPECT_TRUE(toasts().empty());

  takePill();
  EXPECT_EQ(toasts(), (std::vector<std::string>{"突破几率已经达到最大值"}));
  EXPECT_EQ(player().当前等级突破几率, 100);
  EXPECT_EQ(cave().fun_获取数量("练气丹"), 5) << "no pill is used at the maximum";
}

TEST_F(窗口_突破Test, PillsAreRefusedWithoutTheFlagOrWithoutStock) {
  const struct {
    bool due;
    int pills;
    const char* toast;
  } cases[] = {{false, 3, "当前还不需要突破"}, {true, 0, "没有足够的丹药"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.toast);
    ui_.run(3);  // earlier toasts have gone
    breakthroughDue(3, 80);
    editPlayer([&](auto& record) { record.是否需要突破 = c.due; });
    if (c.pills > 0) cave().fun_增减物品("练气丹", c.pills);
    open();
    takePill();
    EXPECT_EQ(toasts(), (std::vector<std::string>{c.toast}));
    EXPECT_EQ(player().当前等级突破几率, 80);
    EXPECT_EQ(cave().fun_获取数量("练气丹"), c.pills);
    cave().fun_增减物品("练气丹", -c.pills);
  }
}

TEST_F(窗口_突破Test, BeyondTheLastRealmThereIsNoPillAndTheLastDrawingStays) {
  breakthroughDue(99, 40);
  cave().fun_增减物品("仙人丹", 2);
  auto& window = open();
  editPlayer([&](auto& record) { record.等级 = 100; });
  window.fun_初始化UI();
  EXPECT_FALSE(window.吞服丹药.has_value());
  EXPECT_EQ(text(frame().f_text_库存数量), "仙人丹剩余:2") << "as drawn last";
  EXPECT_EQ(frame().f_丹药->title(), "仙人丹");
  takePill();
  EXPECT_EQ(toasts(), std::vector<std::string>{窗口_突破::k最高境界文本})
      << "past the last level a pill has no chance to raise";
  EXPECT_EQ(player().当前等级突破几率, 40);
  EXPECT_EQ(cave().fun_获取数量("仙人丹"), 2);
}

// ---- the breakthrough ----

TEST_F(窗口_突破Test, ChanceSeventyFailsOnSeventyOneAndSucceedsOnSeventy) {
  const struct {
    int roll;
    const char* message;
    int levelAfter;
  } cases[] = {{71, "突破失败!!!", 2},
               {70, "突破成功!!!", 3},
               {1, "突破成功!!!", 3},
               {100, "突破失败!!!", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE("roll " + std::to_string(c.roll));
    breakthroughDue(2, 70);
    open();
    EXPECT_EQ(breakThrough(c.roll), 1);
    EXPECT_EQ(messageBoxes(), (std::vector<std::string>{c.message}));
    EXPECT_EQ(player().等级.Value(), c.levelAfter);
    EXPECT_FALSE(player().是否需要突破.Value());
    ui_.run(0.5);
    for (ui::Window* window : ui_.root.windows()) {
      auto* box = dynamic_cast<gameui::InformationBoxWindow*>(window);
      if (box) ui_.root.click(*box->content()->f_frame->f_btn_确定);
    }
    ui_.run(0.5);
  }
}

TEST_F(窗口_突破Test, AFailureAfterThreePillsRestoresTheBaseAndKeepsEightyPercent) {
  breakthroughDue(2, 70);
  cave().fun_增减物品("练气丹", 3);
  open();
  for (int pill = 0; pill < 3; ++pill)
    takePill();
  EXPECT_EQ(chanceText(), "突破几率：73%");
  // The pills brought the chance to 70 + 3 = 73, so 74 is the lowest roll that fails.
  breakThrough(74);
  EXPECT_EQ(messageBoxes(), (std::vector<std::string>{"突破失败!!!"}));
  EXPECT_EQ(player().当前等级突破几率, 70);
  EXPECT_FALSE(player().是否需要突破.Value());
  EXPECT_EQ(player().经验值.Value(), 96) << "80% of 120";
  EXPECT_EQ(player().等级.Value(), 2);
  EXPECT_EQ(cave().fun_获取数量("练气丹"), 0) << "the pills are spent";
}

TEST_F(窗口_突破Test, TheRunHidesCloseShowsTheAnimationAndEndsClosed) {
  breakthroughDue(1, 95);
  open();
  int rolls = 0;
  auto& window = *gameui::UIManager::Instance().GetWindow<窗口_突破>();
  window._掷骰 = [&rolls] {
    ++rolls;
    return 1;
  };
  tap(frame().f_btn_突破);
  ui_.run(1.0);
  EXPECT_FALSE(frame().f_closeButton->isVisible());
  EXPECT_TRUE(frame().f_动画->isVisible());
  EXPECT_NEAR(frame().f_bar_进度->value(), 0.5, 0.05);

  tap(frame().f_btn_突破);  // a second tap restarts from where the bar stands
  ui_.run(1.5);
  EXPECT_EQ(rolls, 0) << "the first run's end was cancelled";
  EXPECT_TRUE(windowShowing());
  ui_.run(0.6);
  EXPECT_EQ(rolls, 1) << "one roll per breakthrough";
  EXPECT_EQ(player().等级.Value(), 2);
  EXPECT_EQ(messageBoxes(), (std::vector<std::string>{"突破成功!!!"}));

  ui_.run(0.5);  // past "hide"
  EXPECT_FALSE(windowShowing());
  EXPECT_TRUE(frame().f_closeButton->isVisible());
  EXPECT_FALSE(frame().f_动画->isVisible());
}

TEST_F(窗口_突破Test, BreakingThroughWithoutTheFlagOnlyShowsAMessage) {
  editPlayer([&](auto& record) { record.等级 = 5; });
  open();
  tap(frame().f_btn_突破);
  ui_.run(窗口_突破::kRunSeconds + 0.5);
  EXPECT_EQ(messageBoxes(), (std::vector<std::string>{"经验值不足不能突破!!!"}));
  EXPECT_EQ(player().等级.Value(), 5);
  EXPECT_TRUE(windowShowing());
  EXPECT_TRUE(frame().f_closeButton->isVisible());
  EXPECT_FALSE(frame().f_动画->isVisible());
  EXPECT_DOUBLE_EQ(frame().f_bar_进度->value(), 0);
}

TEST_F(窗口_突破Test, AHundredPercentAlwaysSucceedsWithTheSharedGenerator) {
  // The real roll, 1 to 100, over many breakthroughs.
  for (int attempt = 0; attempt < 25; ++attempt) {
    // _掷骰 is not replaced here. A roll of up to 100 passes against a chance of 100, and each round
    // starts one level higher, from 1 to 25.
    breakthroughDue(1 + attempt, 100);
    open();
    tap(frame().f_btn_突破);
    ui_.run(窗口_突破::kRunSeconds + 0.5);
    ASSERT_EQ(player().等级.Value(), 2 + attempt) << "attempt " << attempt;
    ui_.run(0.5);
  }
}

}  // namespace
