#include "timed/挂机.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/Price.h"
#include "items/窗口_商城.h"
#include "platform/ui/List.h"
#include "platform/ui/ManualUi.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "progression/玩家.h"
#include "progression/货币.h"
#include "shell/Game.h"
#include "support/PlacedRecord.h"
#include "timed/MainPanelFixture.h"
#include "timed/窗口_挂机.h"
#include "ui/InformationBoxWindow.h"
#include "ui/UIManager.h"
#include "ui/bindings/GuaJiitem.h"
#include "ui/bindings/ui_DanChuTiShi.h"
#include "ui/日志.h"

namespace {

using progression::货币类型;
using timed::挂机;
using timed::窗口_挂机;

// Positions in the producer list, which in a new game are also the producers' IDs.
constexpr std::size_t kEnergy = 0;
constexpr std::size_t kStones = 1;

// Idle production on the main panel: nothing but the producers changes the balances.
class 挂机Test : public testing_timed::MainPanelFixture<挂机> {
 protected:
  挂机Test() { unlock(true); }

  void unlock(bool unlocked) {
    testing_support::editRecord(progression::玩家::GetInstance(), [&](auto& record) {
      record.功能开启[progression::功能类型::挂机].是否解锁 = unlocked;
    });
  }
  const timed::Data_挂机存储数据& data() { return 挂机::GetInstance().数据(); }
  const timed::Data_挂机数据& producer(std::size_t index) { return data().挂机数据[index]; }
  void setLevel(std::size_t index, int level) {
    testing_support::editRecord(挂机::GetInstance(), [&](auto& idle) {
      idle.挂机数据[index].等级 = level;
      idle.挂机数据[index].产出数量 = level * (idle.挂机数据[index].ID + 1);
    });
  }
  double balance(货币类型 type) {
    auto& money = progression::货币::GetInstance().货币数据();
    return type == 货币类型::能量 ? money.能量数量.Value() : money.灵石数量.Value();
  }

  窗口_挂机& open() {
    auto* window = gameui::UIManager::Instance().ShowWindow<窗口_挂机>(false);
    ui_.run(0.4);  // past "show"
    return *window;
  }
  Main::Window_GuaJi& frame() {
    return *gameui::UIManager::Instance().GetWindow<窗口_挂机>()->_uiGuaJi;
  }
  Main::GuaJiitem& row(int index) {
    auto* item = dynamic_cast<Main::GuaJiitem*>(frame().f_list->itemAt(index));
    EXPECT_NE(item, nullptr) << "row " << index;
    return *item;
  }
  void tapUpgrade(int index) { ASSERT_TRUE(ui_.root.click(*row(index).f_btn_升级)); }
};

// ---- production ----

TEST_F(挂机Test, AFreshGameHasOneLevelOneProducerPerCurrencyOnAThirtySecondCycle) {
  EXPECT_EQ(data().总时间, 30);
  EXPECT_EQ(data().当前时间, 0);
  ASSERT_EQ(data().挂机数据.size(), 2U);
  const struct {
    货币类型 type;
    int basePrice;
  } cases[] = {{货币类型::能量, 10}, {货币类型::灵石, 20}};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(producer(i).ID, static_cast<int>(i));
    EXPECT_EQ(producer(i).货币类型, cases[i].type);
    EXPECT_EQ(producer(i).等级, 1);
    EXPECT_EQ(producer(i).产出数量, 1);
    EXPECT_EQ(producer(i).基础升级价格, cases[i].basePrice);
  }
}

TEST_F(挂机Test, BothProducersPayOnTheThirtiethSecondNotTheTwentyNinth) {
  const double energy = balance(货币类型::能量);
  const double stones = balance(货币类型::灵石);
  // One second before the end, neither balance may have moved. The thirtieth second pays 1 of
  // each, and the 60 seconds after that are two more cycles, 3 in all.
  ui_.run(29);
  EXPECT_EQ(data().当前时间, 29);
  EXPECT_EQ(balance(货币类型::能量), energy) << "nothing before the cycle ends";
  EXPECT_EQ(balance(货币类型::灵石), stones);
  ui_.run(1);
  EXPECT_EQ(data().当前时间, 0);
  EXPECT_EQ(balance(货币类型::能量), energy + 1);
  EXPECT_EQ(balance(货币类型::灵石), stones + 1);
  ui_.run(60);
  EXPECT_EQ(balance(货币类型::能量), energy + 3) << "every cycle pays again";
  EXPECT_EQ(balance(货币类型::灵石), stones + 3);
}

TEST_F(挂机Test, ARaisedProducerPaysItsLevelTimesIdPlusOne) {
  setLevel(kStones, 2);
  const double stones = balance(货币类型::灵石);
  ui_.run(30);
  EXPECT_EQ(balance(货币类型::灵石), stones + 4);
}

TEST_F(挂机Test, WhileLockedTheCycleWaitsAndPaysNothing) {
  unlock(false);
  // Of the 117 seconds run in this test, only the 5 in the middle are unlocked. Locking holds the
  // cycle where it is and does not restart it.
  ui_.run(12);
  unlock(true);
  ui_.run(5);
  unlock(false);
  const double energy = balance(货币类型::能量);
  ui_.run(100);
  EXPECT_EQ(data().当前时间, 5) << "only the unlocked seconds count";
  EXPECT_EQ(balance(货币类型::能量), energy);
}

// ---- upgrades ----

TEST_F(挂机Test, TheUpgradePriceFollowsTheLevelAndTheCurrency) {
  // With whole-number division, the figures fit base price × 10 × level × (level / 4 + 1), and for
  // energy also × (level / 5 + 1). Energy at level 9 costs 10 × 10 × 9 × 3 × 2 = 5400; stones at
  // level 98 cost 20 × 10 × 98 × 25 = 490000. Levels 4, 5 and 10 are included because a factor
  // steps up there.
  const struct {
    std::size_t producer;
    int level;
    int price;
  } cases[] = {
      {kEnergy, 1, 100},   {kEnergy, 4, 800},      {kEnergy, 5, 2000},    {kEnergy, 9, 5400},
      {kEnergy, 10, 9000}, {kEnergy, 98, 4900000}, {kStones, 1, 200},     {kStones, 2, 400},
      {kStones, 3, 600},   {kStones, 4, 1600},     {kStones, 98, 490000},
  };
  for (const auto& c : cases) {
    // A copy, so trying out levels does not change the producer in the game.
    timed::Data_挂机数据 p = producer(c.producer);
    p.等级 = c.level;
    EXPECT_EQ(挂机::fun_获取升级价格(p), c.price)
        << "producer " << c.producer << " level " << c.level;
  }
}

// The top level's price, and levels beyond it as a damaged record could hold them: the whole
// price or one out of reach, never a price cut to 32 bits.
TEST_F(挂机Test, TheUpgradePriceHoldsAtAndBeyondTheTopLevel) {
  const struct {
    std::size_t producer;
    int level;
    std::int64_t price;
  } cases[] = {
      {kEnergy, 99, 10LL * 1 * 99 * 25 * 5 * 40},
      {kStones, 99, 20LL * 2 * 99 * 25 * 5},
      {kEnergy, 10'000, 10LL * 10'000 * 2501 * 5 * 4002},
      {kStones, 2'147'483'647, framework::kPriceOutOfReach},
      {kEnergy, 2'147'483'647, framework::kPriceOutOfReach},
  };
  for (const auto& c : cases) {
    timed::Data_挂机数据 p = producer(c.producer);
    p.等级 = c.level;
    EXPECT_EQ(挂机::fun_获取升级价格(p), c.price)
        << "producer " << c.producer << " level " << c.level;
  }
}

TEST_F(挂机Test, UpgradingTheStoneProducerPaysTwoHundredAndDoublesItsOutput) {
  setStones(250);
  open();
  tapUpgrade(static_cast<int>(kStones));
  EXPECT_EQ(balance(货币类型::灵石), 50);
  EXPECT_EQ(producer(kStones).等级, 2);
  // From 1 to 4: a new stone producer starts with an output of 1, and the upgrade sets it to level
  // 2 × (ID 1 + 1).
  EXPECT_EQ(producer(kStones).产出数量, 4);
  EXPECT_EQ(row(1).f_text_数量->text(), "Lv：2(产出：4【灵石】)");
  EXPECT_EQ(row(1).f_text_出售价格->plainText(), "400");
  EXPECT_TRUE(toasts().empty());
  EXPECT_EQ(messageBox(), nullptr);
}

TEST_F(挂机Test, AShortPaymentShowsTheShopBoxAndChangesNothing) {
  setStones(199);
  open();
  tapUpgrade(static_cast<int>(kStones));
  gameui::InformationBoxWindow* box = messageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->content()->f_frame->f_text_conter->plainText(), "灵石不足，前往商店购买灵石");
  EXPECT_EQ(balance(货币类型::灵石), 199);
  EXPECT_EQ(producer(kStones).等级, 1);
  EXPECT_EQ(producer(kStones).产出数量, 1);

  ui_.run(0.5);
  ASSERT_TRUE(ui_.root.click(*box->content()->f_frame->f_btn_确定));
  ui_.run(0.5);
  auto* shop = gameui::UIManager::Instance().GetWindow<items::窗口_商城>();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->isShowing()) << "the box's confirm opens the shop";
}

TEST_F(挂机Test, LevelNinetyNineIsTheCapAndTheButtonSaysSo) {
  setStones(1e9);
  setLevel(kEnergy, 98);
  open();
  tapUpgrade(static_cast<int>(kEnergy));
  EXPECT_EQ(producer(kEnergy).等级, 99);
  EXPECT_EQ(producer(kEnergy).产出数量, 99);
  EXPECT_EQ(balance(货币类型::灵石), 1e9 - 4900000);

  tapUpgrade(static_cast<int>(kEnergy));
  EXPECT_EQ(toasts(), (std::vector<std::string>{"已经是最高等级了 !"}));
  EXPECT_EQ(producer(kEnergy).等级, 99);
  EXPECT_EQ(balance(货币类型::灵石), 1e9 - 4900000) << "nothing is spent at the cap";

  EXPECT_EQ(挂机::GetInstance().fun_升级(static_cast<int>(kEnergy)), 挂机::升级结果::最高等级);
  EXPECT_EQ(producer(kEnergy).等级, 99) << "the system's own raise stops at the cap too";
}

// The upgrade is the system's: it pays and raises with no window open.
TEST_F(挂机Test, TheSystemPaysAndRaisesAProducerWithoutTheWindow) {
  const struct {
    const char* name;
    int index;
    int level;
    double stones;
    挂机::升级结果 result;
    int levelAfter;
    double stonesAfter;
  } cases[] = {
      {"stones, level 1 for 200", static_cast<int>(kStones), 1, 250, 挂机::升级结果::完成, 2, 50},
      {"energy, level 4 for 800", static_cast<int>(kEnergy), 4, 800, 挂机::升级结果::完成, 5, 0},
      {"one stone short", static_cast<int>(kStones), 1, 199, 挂机::升级结果::灵石不足, 1, 199},
      {"the top level", static_cast<int>(kEnergy), 99, 1e9, 挂机::升级结果::最高等级, 99, 1e9},
      {"no such producer", 2, 1, 1e9, 挂机::升级结果::无此产出, 1, 1e9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t at = c.index == 2 ? kEnergy : static_cast<std::size_t>(c.index);
    setLevel(at, c.level);
    setStones(c.stones);
    EXPECT_EQ(挂机::GetInstance().fun_升级(c.index), c.result);
    EXPECT_EQ(producer(at).等级, c.levelAfter);
    EXPECT_EQ(producer(at).产出数量, c.levelAfter * (producer(at).ID + 1));
    EXPECT_EQ(balance(货币类型::灵石), c.stonesAfter);
  }
  EXPECT_EQ(gameui::UIManager::Instance().GetWindow<窗口_挂机>(), nullptr) << "no window was made";
}

// ---- the window ----

TEST_F(挂机Test, TheWindowShowsEachProducerAndTheSharedCycle) {
  // Seven seconds pass with the window closed, so the bars must start from the running cycle and
  // not from 0. The 0.4 seconds in open() do not complete another second.
  ui_.run(7);
  open();
  EXPECT_EQ(frame().f_text_提示->text(), "每30秒 产出一次");
  ASSERT_EQ(frame().f_list->numItems(), 2);
  const struct {
    const char* name;
    const char* amount;
    const char* price;
  } cases[] = {{"能量", "Lv：1(产出：1【能量】)", "100"},
               {"灵石", "Lv：1(产出：1【灵石】)", "200"}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(cases[i].name);
    Main::GuaJiitem& item = row(i);
    EXPECT_EQ(item.title(), cases[i].name);
    EXPECT_EQ(item.icon(), std::string("ui://Main/") + cases[i].name);
    EXPECT_EQ(item.f_text_数量->text(), cases[i].amount);
    // text() includes the image tag of the currency icon in front of the price; plainText() gives
    // the number alone.
    EXPECT_EQ(
        item.f_text_出售价格->text(),
        std::string("<img src='ui://xhsma3veyrvui' width='32' height='32'/>") + cases[i].price);
    EXPECT_DOUBLE_EQ(item.f_bar_进度->max(), 30);
    EXPECT_DOUBLE_EQ(item.f_bar_进度->value(), 7);
  }
  ui_.run(3);
  EXPECT_DOUBLE_EQ(row(0).f_bar_进度->value(), 10) << "the open window follows the cycle";
  EXPECT_DOUBLE_EQ(row(1).f_bar_进度->value(), 10);
}

TEST_F(挂机Test, OpeningTheWindowAcknowledgesTheNewFeature) {
  testing_support::editRecord(progression::玩家::GetInstance(), [](auto& record) {
    record.功能开启[progression::功能类型::挂机].第一次是否显示红点 = false;
  });
  const auto& entry =
      progression::玩家::GetInstance().玩家数据().功能开启.at(progression::功能类型::挂机);
  open();
  EXPECT_TRUE(entry.第一次是否显示红点);
}

}  // namespace
