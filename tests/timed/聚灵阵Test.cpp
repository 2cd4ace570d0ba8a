// The spirit-gathering array: the worker price, the free workers, the harvest into the
// cave, the one-time shortening, the saved record, and its window.
#include "timed/聚灵阵.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/Price.h"
#include "framework/SaveStore.h"
#include "items/洞府.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Root.h"
#include "progression/玩家.h"
#include "progression/货币.h"
#include "support/GameHarness.h"
#include "support/PlacedBalance.h"
#include "support/PlacedRecord.h"
#include "timed/窗口_聚灵阵.h"
#include "ui/InformationBoxWindow.h"
#include "ui/UIManager.h"
#include "ui/bindings/JuLingZhenItem.h"
#include "ui/bindings/ui_DanChuTiShi.h"
#include "ui/bindings/ui_XinXiKuang.h"
#include "ui/日志.h"

namespace {

using timed::窗口_聚灵阵;
using timed::聚灵阵;

// The real game, started, with the array's feature unlocked and the player's level
// held (experience never fills, so no level-up re-tests the gates).
class 聚灵阵Test : public ::testing::Test {
 protected:
  // The feature is opened only after one step has run, the same order the restart test follows:
  // restart, one step, unlock().
  聚灵阵Test() : game(3, "juling") {
    game.advance(app::GameSession::kStep);
    unlock();
  }

  void unlock() {
    testing_support::editRecord(progression::玩家::GetInstance(), [](auto& record) {
      record.下一等级经验值 = 1'000'000'000;
      record.功能开启.at(progression::功能类型::灵药园).是否解锁 = true;
    });
  }

  聚灵阵& array() { return 聚灵阵::GetInstance(); }
  const timed::Data_聚灵阵存储数据& data() { return array().数据(); }
  // Writes a changed copy of the array's record into the store alone, as a past run left it;
  // the array keeps its state until its next load.
  template <class Edit>
  void storeOnly(Edit change) {
    timed::Data_聚灵阵存储数据 record = data();
    change(record);
    framework::SaveStore::save(std::string(聚灵阵::kSaveKey), record);
  }
  template <class Edit>
  void edit(Edit change) {
    testing_support::editRecord(聚灵阵::GetInstance(), change);
  }
  int stock(const std::string& name) { return items::洞府::GetInstance().fun_获取数量(name); }
  double stones() { return progression::货币::GetInstance().货币数据().灵石数量.Value(); }
  void setStones(double value) {
    testing_support::placeBalance(progression::货币::GetInstance(), progression::货币类型::灵石,
                                  value);
  }
  void assign(std::array<int, 3> workers) {
    edit([&](auto& array) {
      array.总工人数 = workers[0] + workers[1] + workers[2];
      for (std::size_t i = 0; i < 3; ++i)
        array.聚灵阵[i].当前工人数 = workers[i];
    });
  }
  long logCount(const std::string& line) {
    const auto& lines = gameui::日志::GetInstance()._logList;
    return std::count(lines.begin(), lines.end(), line);
  }

  窗口_聚灵阵& open() {
    auto* window = gameui::UIManager::Instance().ShowWindow<窗口_聚灵阵>(false);
    game.advance(0.4);  // past "show"
    return *window;
  }
  // The rich text as written, icon tag included.
  std::string priceText() {
    return gameui::UIManager::Instance()
        .GetWindow<窗口_聚灵阵>()
        ->_Window_JuLingZhen->f_text_出售价格->text();
  }
  std::string row(int index, const std::string& field) {
    return game.text("窗口_聚灵阵.f_frame.f_list.#" + std::to_string(index) + "." + field);
  }

  std::vector<std::string> toasts() { return game.toastTexts(); }
  std::vector<std::string> messageBoxes() { return game.messageBoxTexts(); }

  testing_support::GameHarness game;
};

// ---- recruiting ----

TEST_F(聚灵阵Test, TheWorkerPriceRisesWithTheWorkersOwned) {
  struct Case {
    int owned;
    int price;
  };
  const Case cases[] = {{0, 100}, {1, 200}, {2, 600}, {3, 800}, {4, 1500}, {5, 1800}, {9, 5000}};
  for (const Case& c : cases) {
    edit([&](auto& array) { array.总工人数 = c.owned; });
    EXPECT_EQ(array().fun_招募工人需要的灵石(), c.price) << c.owned << " workers owned";
  }
}

// Video grants have no cap, so the count of workers reaches where 32 bits no longer hold the
// price; past 64 bits it is out of reach, and no price is ever paid out.
TEST_F(聚灵阵Test, TheWorkerPriceHoldsAtEveryCountAndOneOutOfReachIsRefused) {
  struct Case {
    int owned;
    std::int64_t price;
    double stonesBefore;
    bool recruited;
  };
  const Case cases[] = {
      {6552, 100LL * 6553 * 3277, 2'147'418'100, true},  // the last price 32 bits hold
      {6553, 100LL * 6554 * 3277, 2'147'745'800, true},  // the first one past them
      {6600, 100LL * 6601 * 3301, 0, false},
      {6600, 100LL * 6601 * 3301, 2'178'990'099, false},
      {2'147'483'646, framework::kPriceOutOfReach, 1e18, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.owned) + " workers, " + std::to_string(c.stonesBefore));
    edit([&](auto& array) { array.总工人数 = c.owned; });
    setStones(c.stonesBefore);
    EXPECT_EQ(array().fun_招募工人需要的灵石(), c.price);
    EXPECT_EQ(array().fun_招募工人(), c.recruited);
    EXPECT_EQ(data().总工人数, c.owned + (c.recruited ? 1 : 0));
    EXPECT_DOUBLE_EQ(stones(),
                     c.recruited ? c.stonesBefore - static_cast<double>(c.price) : c.stonesBefore)
        << "a price is paid whole or not at all, never paid out";
  }
}

TEST_F(聚灵阵Test, RecruitingPaysThePriceAndSavesAtOnceAndAShortPurseChangesNothing) {
  // Enough for the first two workers, at 100 and 200, and then one short of the third: 899 - 300 =
  // 599 against a price of 600.
  setStones(100 + 200 + 599);
  ASSERT_TRUE(array().fun_招募工人());
  ASSERT_TRUE(array().fun_招募工人());
  EXPECT_EQ(data().总工人数, 2);
  EXPECT_EQ(game.record("聚灵阵数据")["总工人数"], 2) << "saved without a focus loss";
  EXPECT_DOUBLE_EQ(stones(), 599);

  EXPECT_FALSE(array().fun_招募工人()) << "the third worker costs 600";
  EXPECT_EQ(data().总工人数, 2);
  EXPECT_DOUBLE_EQ(stones(), 599);
  EXPECT_EQ(messageBoxes(), std::vector<std::string>{"灵石不足，前往商店购买灵石"});
}

TEST_F(聚灵阵Test, TheWindowsRecruitButtonToastsAndRedraws) {
  setStones(100);
  open();
  game.click("窗口_聚灵阵.f_frame.f_btn_招募工人");
  EXPECT_EQ(toasts(), std::vector<std::string>{"招募成功!"});
  EXPECT_EQ(game.text("窗口_聚灵阵.f_frame.f_label_总工人数"), "总工人：1");
  EXPECT_EQ(game.text("窗口_聚灵阵.f_frame.f_label_剩余工人数"), "剩余工人：1");
  // Already the price of the second worker, so the click redrew the price as well as the two
  // counts.
  EXPECT_EQ(priceText(), "<img src='ui://xhsma3veyrvui' width='32' height='32'/>200");
}

TEST_F(聚灵阵Test, TwoWorkersFromTheShopAreFreeAtOnceAndSaved) {
  // One worker owned and busy; two more make three owned, of whom two are free.
  assign({1, 0, 0});
  array().fun_获得工人(2);
  EXPECT_EQ(array().fun_获取剩余工人数(), 2);
  EXPECT_EQ(game.record("聚灵阵数据")["总工人数"], 3);
}

// ---- assigning ----

TEST_F(聚灵阵Test, NoMoreWorkersAreAssignedThanOwnedAndNoRowGoesBelowZero) {
  edit([&](auto& array) { array.总工人数 = 2; });
  open();
  const std::string plus = "窗口_聚灵阵.f_frame.f_list.#1.f_btn_加";
  const std::string minus = "窗口_聚灵阵.f_frame.f_list.#2.f_btn_减";
  game.click(plus);
  game.click(plus);
  EXPECT_TRUE(toasts().empty());
  game.click(plus);
  EXPECT_EQ(toasts(), std::vector<std::string>{"没有工人了!"});
  game.click(minus);  // an empty row: ignored without a word
  for (const std::string& toast : toasts())
    EXPECT_EQ(toast, "没有工人了!");

  EXPECT_EQ(data().聚灵阵[1].当前工人数, 2);
  EXPECT_EQ(data().聚灵阵[2].当前工人数, 0);
  EXPECT_EQ(array().fun_获取剩余工人数(), 0);
  EXPECT_EQ(row(1, "f_label_工人数量"), "2");
  EXPECT_EQ(row(1, "f_label_产出数量"), "灵芝x8");
  EXPECT_EQ(game.text("窗口_聚灵阵.f_frame.f_label_剩余工人数"), "剩余工人：0");

  game.click("窗口_聚灵阵.f_frame.f_list.#1.f_btn_减");
  EXPECT_EQ(data().聚灵阵[1].当前工人数, 1);
  EXPECT_EQ(row(1, "f_label_产出数量"), "灵芝x4");
  EXPECT_EQ(game.text("窗口_聚灵阵.f_frame.f_label_剩余工人数"), "剩余工人：1");
}

TEST_F(聚灵阵Test, AFingerOnARowsButtonsReachesThemThroughTheTextsBesideThem) {
  edit([&](auto& array) { array.总工人数 = 1; });
  open();
  auto& list = *gameui::UIManager::Instance().GetWindow<窗口_聚灵阵>()->_Window_JuLingZhen->f_list;
  auto& row = dynamic_cast<Main::JuLingZhenItem&>(*list.itemAt(0));
  const auto tapCentre = [this](ui::Node& node) {
    const ui::Rect rect = node.globalRect();
    game.session().root().tap(rect.x + rect.width / 2, rect.y + rect.height / 2);
  };
  tapCentre(*row.f_btn_加);
  EXPECT_EQ(data().聚灵阵[0].当前工人数, 1);
  tapCentre(*row.f_btn_减);
  EXPECT_EQ(data().聚灵阵[0].当前工人数, 0);
}

// ---- harvesting ----

TEST_F(聚灵阵Test, EveryFifteenSecondsEachRowPaysItsAmountTimesItsWorkersIntoTheCave) {
  struct Case {
    std::array<int, 3> workers;
    std::array<int, 3> harvest;  // 灵草, 灵芝, 灵果
  };
  const Case cases[] = {{{1, 1, 1}, {6, 4, 2}}, {{2, 1, 0}, {12, 4, 0}}, {{0, 0, 3}, {0, 0, 6}}};
  const std::array<std::string, 3> names = {"灵草", "灵芝", "灵果"};
  game.advance(0.5);  // between two ticks, so whole seconds of advance are whole ticks
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.workers[0] << "," << c.workers[1] << "," << c.workers[2]);
    std::array<int, 3> before{};
    for (std::size_t i = 0; i < 3; ++i)
      before[i] = stock(names[i]);
    assign(c.workers);
    edit([&](auto& array) { array.当前时间 = 0; });

    game.advance(14.0);
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_EQ(stock(names[i]), before[i]) << "not yet";
    EXPECT_EQ(data().当前时间, 14);

    gameui::日志::GetInstance().fun_清除日志();  // the log keeps few lines, and slaying fills it
    game.advance(1.0);
    EXPECT_EQ(data().当前时间, 0) << "a new cycle begins";
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(stock(names[i]) - before[i], c.harvest[i]) << names[i];
      const std::string line = names[i] + "丰收了→" + std::to_string(c.harvest[i]);
      EXPECT_EQ(logCount(line), c.harvest[i] > 0 ? 1 : 0) << line;
    }
  }
}

// Three hours of twenty workers on the shortened cycle stock more than a thousand stacks of
// 灵草; a relaunch finds every unit the harvest stored.
TEST_F(聚灵阵Test, ThreeHoursOfHarvestAreAllThereAfterARelaunch) {
  ASSERT_TRUE(array().fun_缩短时间());
  assign({20, 0, 0});
  edit([&](auto& array) { array.当前时间 = 0; });
  game.session().simulate(3 * 3600, app::GameSession::Stepping::FastForward);
  EXPECT_EQ(stock("灵草"), 1080 * 6 * 20) << "a harvest every ten seconds";
  EXPECT_EQ(game.record("洞府数据")[0]["数量"], stock("灵草"));

  const int harvested = stock("灵草");
  game.restart();
  EXPECT_EQ(stock("灵草"), harvested);
}

TEST_F(聚灵阵Test, AFreshArrayHarvestsNothingAndLogsNothing) {
  game.advance(15.5);
  EXPECT_EQ(stock("灵草") + stock("灵芝") + stock("灵果"), 0);
  for (const std::string& line : gameui::日志::GetInstance()._logList)
    EXPECT_EQ(line.find("丰收了"), std::string::npos) << line;
}

TEST_F(聚灵阵Test, WhileTheFeatureIsLockedTheCycleStandsStillAndNothingIsSaved) {
  assign({1, 0, 0});
  edit([](auto& array) { array.当前时间 = 3; });
  game.advance(0.01);  // the frame's commit
  testing_support::editRecord(progression::玩家::GetInstance(), [](auto& record) {
    record.功能开启.at(progression::功能类型::灵药园).是否解锁 = false;
  });
  // The store alone holds 2: a tick would save the 3 in memory over it.
  storeOnly([](auto& array) { array.当前时间 = 2; });

  game.advance(20);
  EXPECT_EQ(data().当前时间, 3);
  EXPECT_EQ(stock("灵草"), 0);
  EXPECT_EQ(game.record("聚灵阵数据")["当前时间"], 2);
}

// ---- shortening ----

TEST_F(聚灵阵Test, ShorteningMakesTheCycleTenSecondsOnceAndForGoodAcrossARestart) {
  assign({1, 0, 0});
  edit([&](auto& array) { array.当前时间 = 0; });
  open();
  game.click("窗口_聚灵阵.f_frame.f_btn_时间缩短");
  EXPECT_EQ(game.text("窗口_聚灵阵.f_frame.f_text_时间"), "当前时间，每10秒收获一次");
  EXPECT_EQ(game.dump("窗口_聚灵阵.f_frame.f_bar_进度")["max"], 10);
  game.click("窗口_聚灵阵.f_frame.f_btn_时间缩短");
  EXPECT_EQ(toasts(), std::vector<std::string>{"已经缩短过时间了!"});
  EXPECT_EQ(data().最终丰收时间, 10);

  game.advance(9.5);
  EXPECT_EQ(stock("灵草"), 0);
  game.advance(1.0);
  EXPECT_EQ(stock("灵草"), 6);

  game.focusLost();
  game.restart();
  game.advance(app::GameSession::kStep);
  unlock();
  EXPECT_EQ(data().最终丰收时间, 10);
  EXPECT_EQ(data().总丰收时间, 15);
  EXPECT_TRUE(data().是否缩短时间);
  EXPECT_FALSE(array().fun_缩短时间()) << "only once, also after a restart";
  EXPECT_EQ(data().最终丰收时间, 10);
}

// ---- the saved record ----

TEST_F(聚灵阵Test, AssignmentsSurviveALoadAndTheConstantsAreRestored) {
  assign({2, 1, 0});
  game.advance(app::GameSession::kStep);  // the assignment's commit
  storeOnly([](auto& array) {
    array.单个工人招募灵石数 = 1;  // an old record's constants give way at the next load
    array.总丰收时间 = 99;
  });
  array().loadRecord();

  ASSERT_EQ(data().聚灵阵.size(), 3U);
  EXPECT_EQ(data().聚灵阵[0].当前工人数, 2);
  EXPECT_EQ(data().聚灵阵[1].当前工人数, 1);
  EXPECT_EQ(data().聚灵阵[2].产出数量, 2);
  EXPECT_EQ(data().总工人数, 3);
  EXPECT_EQ(data().单个工人招募灵石数, 100);
  EXPECT_EQ(data().总丰收时间, 15);
}

TEST_F(聚灵阵Test, ARecordWithMissingOrShuffledRowsGetsOneRowPerMaterialInOrder) {
  edit([](auto& array) {
    array.聚灵阵 = {{progression::材料大全::灵果, 0, 1}};
    array.总工人数 = 1;
  });
  ASSERT_EQ(data().聚灵阵.size(), 3U);
  const std::array<int, 3> amounts = {6, 4, 2};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(data().聚灵阵[i].产出名称, static_cast<progression::材料大全>(i));
    EXPECT_EQ(data().聚灵阵[i].产出数量, amounts[i]);
  }
  EXPECT_EQ(data().聚灵阵[2].当前工人数, 1) << "the saved assignment is kept";
}

// ---- the window ----

TEST_F(聚灵阵Test, OpeningTheWindowAcknowledgesTheNewFeatureAndShowsTheArray) {
  testing_support::editRecord(progression::玩家::GetInstance(), [](auto& placed) {
    placed.功能开启.at(progression::功能类型::灵药园).第一次是否显示红点 = false;
  });
  const auto& record =
      progression::玩家::GetInstance().玩家数据().功能开启.at(progression::功能类型::灵药园);
  assign({2, 1, 0});
  edit([&](auto& array) { array.总工人数 = 4; });
  edit([&](auto& array) { array.当前时间 = 6; });
  open();

  EXPECT_TRUE(record.第一次是否显示红点);
  EXPECT_FALSE(game.dump("ui_Game.f_ui_底部.f_btn_聚灵阵.f_image_红点")["visible"]);
  EXPECT_EQ(game.text("窗口_聚灵阵.f_frame.f_label_总工人数"), "总工人：4");
  EXPECT_EQ(game.text("窗口_聚灵阵.f_frame.f_label_剩余工人数"), "剩余工人：1");
  EXPECT_EQ(priceText(), "<img src='ui://xhsma3veyrvui' width='32' height='32'/>1.5k")
      << "abbreviated like every amount";
  EXPECT_EQ(game.text("窗口_聚灵阵.f_frame.f_text_时间"), "当前时间，每15秒收获一次");
  EXPECT_EQ(game.dump("窗口_聚灵阵.f_frame.f_list")["items"].size(), 3U);
  EXPECT_EQ(row(0, "f_label_产出"), "灵草");
  EXPECT_EQ(row(0, "f_label_产出数量"), "灵草x12");
  EXPECT_EQ(row(2, "f_label_产出数量"), "灵果x0");

  const double before = game.dump("窗口_聚灵阵.f_frame.f_bar_进度")["value"];
  game.advance(2.0);
  EXPECT_GT(game.dump("窗口_聚灵阵.f_frame.f_bar_进度")["value"].get<double>(), before)
      << "the bar follows the cycle while the window shows";
}

TEST_F(聚灵阵Test, TheBottomBarButtonOpensTheWindowOnceTheGateIsPassed) {
  testing_support::editRecord(progression::玩家::GetInstance(), [](auto& record) {
    record.等级 = record.功能开启.at(progression::功能类型::灵药园).开启等级;
  });
  game.click("ui_Game.f_ui_底部.f_btn_聚灵阵");
  game.advance(0.4);
  auto* window = gameui::UIManager::Instance().GetWindow<窗口_聚灵阵>();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isShowing());
}

TEST_F(聚灵阵Test, TheWindowsLook) {
  assign({2, 1, 1});
  edit([&](auto& array) { array.总工人数 = 5; });
  edit([&](auto& array) { array.当前时间 = 9; });
  open();
  game.screenshot("聚灵阵.png");
}

}  // namespace
