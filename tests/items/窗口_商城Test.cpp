#include "items/窗口_商城.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "items/ItemsFixture.h"
#include "items/窗口_数量选择.h"
#include "platform/ui/List.h"
#include "platform/ui/TextInput.h"
#include "support/PlacedRecord.h"
#include "ui/bindings/PuTongShangChengitem.h"
#include "ui/bindings/TeShuShangChengitem.h"
#include "ui/bindings/Window_ShangCheng.h"
#include "ui/bindings/Window_ShuLiangXuanZe.h"

namespace {

using items::窗口_商城;
using items::窗口_数量选择;
using progression::任务类型;

// Held as a std::string so that the price, a plain character pointer, can be joined to it with +.
const std::string kStone = 窗口_商城::k灵石图标;

class 窗口_商城Test : public testing_items::ItemsFixture {
 protected:
  Main::Window_ShangCheng& shop() { return *open<窗口_商城>()._Window_ShangCheng; }
  Main::PuTongShangChengitem& goodsRow(int index) {
    auto* row = dynamic_cast<Main::PuTongShangChengitem*>(shop().f_list_普通商城->itemAt(index));
    EXPECT_NE(row, nullptr) << index;
    return *row;
  }
  Main::TeShuShangChengitem& specialRow() {
    auto* row = dynamic_cast<Main::TeShuShangChengitem*>(shop().f_list_特殊商城->itemAt(0));
    EXPECT_NE(row, nullptr);
    return *row;
  }
  Main::Window_ShuLiangXuanZe& dialog() {
    return *gameui::UIManager::Instance().GetWindow<窗口_数量选择>()->_Window_ShuLiangXuanZe;
  }
  // Taps a shop row and enters a quantity in the dialog it opens, then confirms.
  void buy(const std::string& item, const std::string& entry) {
    const int index = static_cast<int>(cave().fun_查找物品(item) - cave().物品数据().data());
    shop().f_c1->setSelectedPage("普通商城");  // the tab of the normal goods
    shop().f_list_普通商城->scrollToView(index);
    tap(&goodsRow(index));
    ui_.run(0.4);
    ASSERT_TRUE(showing<窗口_数量选择>());
    dialog().f_input_数量->setText(entry);
    tap(dialog().f_btn_出售购买);
  }
  // Opens the dialog for that item and types the entry key by key, as a player would.
  void buyTyped(const std::string& item, const std::string& typed) {
    buy(item, "");
    closeAllBoxes();
    tap(dialog().f_input_数量);
    for (const char key : typed)
      ui_.root.typeText(std::string(1, key));
    tap(dialog().f_btn_出售购买);
  }
};

// ---- the normal goods ----

TEST_F(窗口_商城Test, EveryCatalogueItemIsSoldInCatalogueOrderWithItsPriceAfterTheStoneIcon) {
  // Eleven pills at 0 to 10 are followed by three materials at 11 to 13. The cases take the first
  // and last pill and the first and last material.
  ASSERT_EQ(shop().f_list_普通商城->numItems(), 14);
  const struct {
    int index;
    const char* name;
    const char* price;
  } cases[] = {
      {0, "练气丹", "500"}, {10, "仙人丹", "119k"}, {11, "灵草", "100"}, {13, "灵果", "650"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& row = goodsRow(c.index);
    EXPECT_EQ(row.title(), c.name);
    EXPECT_EQ(row.icon(), std::string("Res/物品/") + c.name);
    EXPECT_EQ(row.f_text_出售价格->text(), kStone + c.price);
  }
}

TEST_F(窗口_商城Test, OpeningTheShopAcknowledgesItsNewMark) {
  auto& features = progression::玩家::GetInstance().玩家数据().功能开启;
  ASSERT_TRUE(features.contains(progression::功能类型::商城));
  testing_support::editRecord(progression::玩家::GetInstance(), [&](auto& record) {
    record.功能开启[progression::功能类型::商城].第一次是否显示红点 = false;
  });
  shop();
  EXPECT_TRUE(features.at(progression::功能类型::商城).第一次是否显示红点);
}

// ---- buying through the quantity dialog ----

TEST_F(窗口_商城Test, BuyingPaysQuantityTimesPriceAndAddsTheQuantity) {
  const struct {
    const char* item;
    double stones;
    const char* entry;
    int bought;
    const char* message;
    // The first case pays 3 x 150 = 450 and keeps 550. In the second, 20000 is cut to 10000, so
    // 10000 x 100 takes one million of the two. The third ends at zero, so a balance equal to the
    // price is enough.
    double left;
  } cases[] = {
      {"灵芝", 1000, "3", 3, "购买成功，消耗灵石450", 550},
      {"灵草", 2'000'000, "20000", 10000, "购买成功，消耗灵石1m", 1'000'000},  // capped at 10000
      {"仙人丹", 119000, "1", 1, "购买成功，消耗灵石119k", 0},                 // exactly enough
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    setStones(c.stones);
    taskOf(任务类型::商城购买次数);
    buy(c.item, c.entry);
    EXPECT_EQ(messageBoxes(), std::vector<std::string>{c.message});
    EXPECT_EQ(cave().fun_获取数量(c.item), c.bought);
    EXPECT_DOUBLE_EQ(stones(), c.left);
    EXPECT_EQ(task().当前数, 1) << "one task step per purchase, whatever the quantity";
    EXPECT_TRUE(showing<窗口_数量选择>()) << "the dialog stays for another purchase";
    closeAllBoxes();
  }
}

TEST_F(窗口_商城Test, APurchaseCountsTheStonesItPaysOnceTowardsTheSpendingTask) {
  setStones(1000);
  taskOf(任务类型::消耗灵石);
  buy("灵芝", "3");
  EXPECT_EQ(task().当前数, 450) << "the test before the payment reports nothing";
}

TEST_F(窗口_商城Test, TooFewStonesShowTheBoxThatLeadsToTheShopAndChangeNothing) {
  setStones(499);
  taskOf(任务类型::商城购买次数);
  buy("练气丹", "1");
  EXPECT_EQ(messageBoxes(), std::vector<std::string>{"灵石不足，前往商店购买灵石"});
  EXPECT_EQ(cave().fun_获取数量("练气丹"), 0);
  EXPECT_DOUBLE_EQ(stones(), 499);
  EXPECT_EQ(task().当前数, 0);
  close<窗口_商城>();
  answerTopBox(true);
  EXPECT_TRUE(showing<窗口_商城>());
  EXPECT_EQ(shop().f_c1->selectedPage(), "特殊商城")
      << "the tab that sells stones, not the goods tab shown last";
}

TEST_F(窗口_商城Test, GoingToTheShopFromTheBuyDialogLeavesNoDialogHiddenBehindIt) {
  setStones(499);
  buy("练气丹", "1");
  answerTopBox(true);
  EXPECT_EQ(ui_.root.topWindow(), gameui::UIManager::Instance().GetWindow<窗口_商城>());
  EXPECT_FALSE(showing<窗口_数量选择>()) << "the dialog would stay open under the shop";
}

TEST_F(窗口_商城Test, EntriesThatAreNoPositiveWholeNumberAreRefused) {
  const struct {
    const char* entry;
    std::vector<std::string> boxes;
  } cases[] = {{"", {"请输入正确的数量"}},
               {"0", {"请输入正确的数量"}},
               {"-5", {"请输入正确的数量"}},
               {"abc", {"请输入正确的数量"}},
               {"99999999999", {"请输入正确的数量"}}};  // beyond 32 bits: no whole number
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    setStones(1'000'000);
    buy("灵草", c.entry);
    EXPECT_EQ(messageBoxes(), c.boxes);
    EXPECT_EQ(cave().fun_获取数量("灵草"), 0);
    EXPECT_DOUBLE_EQ(stones(), 1'000'000);
    closeAllBoxes();
  }
}

TEST_F(窗口_商城Test, TypedEntriesStayAsTypedAndOnlyAPositiveWholeNumberBuys) {
  const struct {
    const char* typed;
    int bought;
  } cases[] = {{"-5", 0}, {"3.5", 0}, {"99999999999", 0}, {"12", 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    setStones(1'000'000);
    // Stock carries over from case to case, so the purchase is measured against what was held
    // before it. The last case buys 12 for 1200 stones and leaves 998,800.
    const int held = cave().fun_获取数量("灵草");
    buyTyped("灵草", c.typed);
    EXPECT_EQ(dialog().f_input_数量->text(), c.typed) << "typing never makes another number";
    EXPECT_EQ(cave().fun_获取数量("灵草"), held + c.bought);
    EXPECT_DOUBLE_EQ(stones(), 1'000'000 - 100.0 * c.bought);
    if (c.bought == 0) {
      EXPECT_EQ(messageBoxes(), std::vector<std::string>{"请输入正确的数量"});
    }
    closeAllBoxes();
  }
}

TEST_F(窗口_商城Test, ABuyThatWouldPassTheLargestCountIsRefusedAndCostsNothing) {
  constexpr int kMost = std::numeric_limits<int>::max();
  // Leaves room for exactly seven more. Ten would pass the limit by three, and the purchase is
  // refused as a whole instead of being filled up to the limit: no stones, no items, no task step.
  ASSERT_TRUE(cave().fun_增减物品("灵草", kMost - 7));
  setStones(1'000'000);
  taskOf(任务类型::商城购买次数);
  buy("灵草", "10");
  EXPECT_EQ(messageBoxes(), std::vector<std::string>{窗口_数量选择::k数量已满});
  EXPECT_EQ(cave().fun_获取数量("灵草"), kMost - 7);
  EXPECT_DOUBLE_EQ(stones(), 1'000'000);
  EXPECT_EQ(task().当前数, 0);
  closeAllBoxes();
  buy("灵草", "7");  // exactly up to the largest count
  EXPECT_EQ(cave().fun_获取数量("灵草"), kMost);
  EXPECT_DOUBLE_EQ(stones(), 1'000'000 - 700);
}

TEST_F(窗口_商城Test, TheBuyDialogTellsItemPriceAndBalanceAndShowsTheNewBalanceAfterwards) {
  setStones(1000);
  buy("灵芝", "");
  closeAllBoxes();
  EXPECT_EQ(dialog().title(), "购买数量");
  EXPECT_EQ(dialog().f_input_数量->prompt(), "点击输入购买数量");
  EXPECT_EQ(dialog().f_btn_出售购买->title(), "购买");
  EXPECT_EQ(dialog().f_text_详情->text(),
            "当前购买的物品：灵芝\n当前购买单价：150\n当前拥有灵石总数：1000");
  dialog().f_input_数量->setText("3");
  tap(dialog().f_btn_出售购买);
  EXPECT_EQ(dialog().f_text_详情->text(),
            "当前购买的物品：灵芝\n当前购买单价：150\n当前拥有灵石总数：550");
  EXPECT_EQ(dialog().f_input_数量->text(), "3") << "the entry is kept";
}

// The dialog's numbers are plain: digit for digit, at most two decimals, no float noise.
TEST_F(窗口_商城Test, TheBuyDialogShowsPriceAndBalanceAsPlainNumbers) {
  const struct {
    const char* item;
    double stones;
    const char* text;
  } cases[] = {
      {"仙人丹", 12340, "当前购买的物品：仙人丹\n当前购买单价：119000\n当前拥有灵石总数：12340"},
      {"灵芝", 811.30000000000007,
       "当前购买的物品：灵芝\n当前购买单价：150\n当前拥有灵石总数：811.3"},
      {"灵芝", 1e16,
       "当前购买的物品：灵芝\n当前购买单价：150\n当前拥有灵石总数：10000000000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    setStones(c.stones);
    buy(c.item, "");
    closeAllBoxes();
    EXPECT_EQ(dialog().f_text_详情->text(), c.text);
    close<窗口_数量选择>();
  }
}

// ---- selling in the dialog ----

class 出售Test : public 窗口_商城Test {
 protected:
  // Opens the dialog without the shop and fills it in selling mode, then enters and confirms in
  // the same way as buy().
  void sell(const std::string& item, const std::string& entry) {
    auto& window = open<窗口_数量选择>();
    window.fun_刷新数据(*cave().fun_查找物品(item), false);
    dialog().f_input_数量->setText(entry);
    tap(dialog().f_btn_出售购买);
  }
};

TEST_F(出售Test, SellingPaysQuantityTimesSellPriceOrRefusesAShortage) {
  const struct {
    int held;
    const char* entry;
    const char* message;
    int left;
    double stonesAfter;
    int taskSteps;
  } cases[] = {
      {3, "2", "出售成功，赚取灵石108", 1, 108, 1},
      {3, "3", "出售成功，赚取灵石162", 0, 162, 1},
      {3, "5", "抱歉，您的物品不足以出售，需要物品5", 3, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    // Adds the difference to reach the wanted stock whatever the previous case left. After the
    // first case one 灵果 remains, so two are added to get back to three.
    cave().fun_增减物品("灵果", c.held - cave().fun_获取数量("灵果"));
    setStones(0);
    taskOf(任务类型::储物袋出售次数);
    sell("灵果", c.entry);
    // Each 灵果 sells for 54, so two bring 108 and three bring 162. Selling the whole stock is
    // allowed, but asking for five of three sells none and takes no task step.
    EXPECT_EQ(messageBoxes(), std::vector<std::string>{c.message});
    EXPECT_EQ(cave().fun_获取数量("灵果"), c.left);
    EXPECT_DOUBLE_EQ(stones(), c.stonesAfter);
    EXPECT_EQ(task().当前数, c.taskSteps);
    EXPECT_EQ(dialog().f_text_详情->text(),
              "当前出售的物品：灵果\n当前出售单价：54\n当前该物品数量：" + std::to_string(c.left));
    closeAllBoxes();
  }
}

TEST_F(出售Test, TheSellDialogShowsThePriceAsAPlainNumber) {
  cave().fun_增减物品("仙人丹", 2);
  sell("仙人丹", "");
  closeAllBoxes();
  EXPECT_EQ(dialog().f_text_详情->text(),
            "当前出售的物品：仙人丹\n当前出售单价：5950\n当前该物品数量：2");
}

TEST_F(出售Test, TheSellDialogSaysSell) {
  cave().fun_增减物品("灵草", 4);
  // The empty entry sells nothing. It only brings up the dialog for its labels, and the refusal is
  // the same as when buying.
  sell("灵草", "");
  EXPECT_EQ(dialog().title(), "出售数量");
  EXPECT_EQ(dialog().f_input_数量->prompt(), "点击输入出售数量");
  EXPECT_EQ(dialog().f_btn_出售购买->title(), "出售");
  EXPECT_EQ(messageBoxes(), std::vector<std::string>{"请输入正确的数量"});
}

// ---- the special good ----

TEST_F(窗口_商城Test, TheStoneOfferShowsTheNextGrantAndTheWatchCount) {
  setStoneAdViews(4);
  auto& row = specialRow();
  EXPECT_EQ(shop().f_list_特殊商城->numItems(), 1);
  EXPECT_EQ(row.icon(), "ui://Main/灵石");
  EXPECT_EQ(row.f_text_数量->text(), "5k 工人+2");
  EXPECT_EQ(row.f_text_提示->text(), "每日观看广告次数10次，可获得2个工人，当前次数【4】");
}

TEST_F(窗口_商城Test, AWatchGrantsTheAmountAfterTheAdSystemCountedIt) {
  const struct {
    int before;
    int counted;  // what the ad system holds when it reports success
    double granted;
    const char* rowAfter;
  } cases[] = {
      {4, 5, 6000, "6k 工人+2"}, {0, 1, 2000, "2k 工人+2"}, {500, 500, 501000, "501k 工人+2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    waitToastsOut();
    setStones(0);
    setStoneAdViews(c.before);
    auto& window = open<窗口_商城>();
    const int workers = timed::聚灵阵::GetInstance().数据().总工人数;
    setStoneAdViews(c.counted);
    window.fun_特殊商品购买成功(ads::广告类型::灵石);
    EXPECT_DOUBLE_EQ(stones(), c.granted);
    EXPECT_EQ(timed::聚灵阵::GetInstance().数据().总工人数, workers + 2);
    EXPECT_EQ(toasts(), std::vector<std::string>{"购买成功"});
    EXPECT_EQ(specialRow().f_text_数量->text(), c.rowAfter) << "the row is rebuilt";
  }
}

TEST_F(窗口_商城Test, AFailedWatchGrantsNothing) {
  setStones(10);
  setStoneAdViews(2);
  const int workers = timed::聚灵阵::GetInstance().数据().总工人数;
  open<窗口_商城>().fun_特殊商品购买失败();
  EXPECT_DOUBLE_EQ(stones(), 10);
  EXPECT_EQ(timed::聚灵阵::GetInstance().数据().总工人数, workers);
  EXPECT_EQ(toasts(), std::vector<std::string>{"购买失败"});
  EXPECT_EQ(specialRow().f_text_数量->text(), "3k 工人+2");
}

}  // namespace
