#include "items/窗口_洞府.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "items/ItemsFixture.h"
#include "items/窗口_出售.h"
#include "items/窗口_商城.h"
#include "items/窗口_数量选择.h"
#include "platform/ui/List.h"
#include "platform/ui/TextInput.h"
#include "support/PlacedRecord.h"
#include "ui/bindings/DongFuitem.h"
#include "ui/bindings/PuTongShangChengitem.h"
#include "ui/bindings/Window_ChuShou.h"
#include "ui/bindings/Window_DongFu.h"
#include "ui/bindings/Window_ShuLiangXuanZe.h"

namespace {

using items::窗口_出售;
using items::窗口_商城;
using items::窗口_数量选择;
using items::窗口_洞府;
using Stack = std::pair<std::string, std::string>;  // title, count text

class 窗口_洞府Test : public testing_items::ItemsFixture {
 protected:
  Main::Window_DongFu& inventory() {
    return *gameui::UIManager::Instance().GetWindow<窗口_洞府>()->_uiDongFu;
  }
  Main::Window_ChuShou& sellWindow() {
    return *gameui::UIManager::Instance().GetWindow<窗口_出售>()->_Window_ChuShou;
  }
  Main::Window_ShuLiangXuanZe& dialog() {
    return *gameui::UIManager::Instance().GetWindow<窗口_数量选择>()->_Window_ShuLiangXuanZe;
  }

  // The stacks as the player sees them.
  std::vector<Stack> stacks() {
    ui::List* list = inventory().f_list;
    std::vector<Stack> shown;
    for (int i = 0; i < list->numItems(); ++i) {
      // A row outside the view may have no item drawn, so each index is scrolled to before it is
      // read. The list is left scrolled to its last stack afterwards.
      list->scrollToView(i);
      auto* item = dynamic_cast<Main::DongFuitem*>(list->itemAt(i));
      if (!item) {
        ADD_FAILURE() << "stack " << i << " is not drawn";
        continue;
      }
      shown.emplace_back(item->title(), item->f_text_数量->text());
    }
    return shown;
  }
  // Title and price are joined by one space, so one string pins both.
  std::vector<std::string> sellRows() {
    std::vector<std::string> rows;
    ui::List* list = sellWindow().f_list;
    for (int i = 0; i < list->numItems(); ++i) {
      auto* row = dynamic_cast<Main::PuTongShangChengitem*>(list->itemAt(i));
      rows.push_back(row->title() + " " + row->f_text_出售价格->text());
    }
    return rows;
  }
  // Works on the dialog as it stands: one button serves buying and selling, so the item and the
  // selling mode must have been set before, here by tapping a sell row.
  void sellInDialog(const std::string& entry) {
    dialog().f_input_数量->setText(entry);
    tap(dialog().f_btn_出售购买);
  }
};

TEST_F(窗口_洞府Test, AnEmptyStockShowsNoStacksAndTheSellButtonOnlyToasts) {
  open<窗口_洞府>();
  EXPECT_TRUE(stacks().empty());
  tap(inventory().f_btn_出售);
  EXPECT_EQ(toasts(), std::vector<std::string>{"当前没有物品可以出售"});
  EXPECT_FALSE(showing<窗口_出售>());
}

TEST_F(窗口_洞府Test, TheStockShowsInStacksOfAtMost99SmallestCountFirst) {
  cave().fun_增减物品("灵果", 250);
  cave().fun_增减物品("练气丹", 7);
  cave().fun_增减物品("灵草", 99);
  open<窗口_洞府>();
  // The order follows the record's total, not the stack's: 7, 99, 250. That is why the 52 left
  // over from 250 (99 + 99 + 52) comes last, behind the full stacks.
  EXPECT_EQ(stacks(),
            (std::vector<Stack>{
                {"练气丹", "7"}, {"灵草", "99"}, {"灵果", "99"}, {"灵果", "99"}, {"灵果", "52"}}));
  auto* first = inventory().f_list->itemAt(0);
  EXPECT_EQ(first->icon(), "Res/物品/练气丹");
}

// The largest count an addition may reach is more than twenty million stacks: the window
// still opens at once and draws the last one.
TEST_F(窗口_洞府Test, TheLargestCountOpensAndScrollsToItsLastStack) {
  cave().fun_增减物品("灵草", INT_MAX);
  open<窗口_洞府>();
  ui::List& list = *inventory().f_list;
  const int last = list.numItems() - 1;
  EXPECT_EQ(last, (INT_MAX + 98LL) / 99 - 1);
  list.scrollToView(last);
  auto* item = dynamic_cast<Main::DongFuitem*>(list.itemAt(last));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->f_text_数量->text(), "1");
  EXPECT_LT(list.numChildren(), 100) << "only the stacks in view are drawn";
}

TEST_F(窗口_洞府Test, OpeningAcknowledgesTheNewMark) {
  auto& features = progression::玩家::GetInstance().玩家数据().功能开启;
  ASSERT_TRUE(features.contains(progression::功能类型::洞府));
  testing_support::editRecord(progression::玩家::GetInstance(), [&](auto& record) {
    record.功能开启[progression::功能类型::洞府].第一次是否显示红点 = false;
  });
  open<窗口_洞府>();
  EXPECT_TRUE(features.at(progression::功能类型::洞府).第一次是否显示红点);
}

TEST_F(窗口_洞府Test, TheButtonsLeadToTheShopAndToTheSellWindow) {
  // One piece is enough to get past the toast that an empty stock gives.
  cave().fun_增减物品("灵草", 1);
  open<窗口_洞府>();
  tap(inventory().f_btn_购买);
  EXPECT_TRUE(showing<窗口_商城>());
  tap(inventory().f_btn_出售);
  EXPECT_TRUE(showing<窗口_出售>());
}

TEST_F(窗口_洞府Test, ABuyWhileTheInventoryShowsAddsToItsStacksAtOnce) {
  setStones(1000);
  open<窗口_洞府>();
  auto& buying = open<窗口_数量选择>();
  // The dialog is filled directly, without going through the shop, with true choosing the
  // purchase. Nothing reopens the inventory before its stacks are read.
  buying.fun_刷新数据(*cave().fun_查找物品("灵芝"), true);
  dialog().f_input_数量->setText("3");
  tap(dialog().f_btn_出售购买);
  EXPECT_EQ(stacks(), (std::vector<Stack>{{"灵芝", "3"}}));
}

TEST_F(窗口_洞府Test, OneSellRowPerRecordPricedWithTheStoneIcon) {
  cave().fun_增减物品("灵草", 150);
  cave().fun_增减物品("破金丹", 2);
  open<窗口_洞府>();
  EXPECT_EQ(stacks().size(), 3U) << "99 + 51 灵草 and the pills";
  tap(inventory().f_btn_出售);
  ui_.run(0.4);
  const std::string stone = 窗口_商城::k灵石图标;
  // The price is for one piece, whatever the stock: 150 灵草 show 10, and they make one row here
  // although they fill two stacks.
  EXPECT_EQ(sellRows(),
            (std::vector<std::string>{"破金丹 " + stone + "316", "灵草 " + stone + "10"}));
}

TEST_F(窗口_洞府Test, ASellRowOpensTheSellDialogAndTheSaleRedrawsTheStacks) {
  cave().fun_增减物品("灵草", 150);
  setStones(0);
  open<窗口_洞府>();
  tap(inventory().f_btn_出售);
  ui_.run(0.4);
  tap(sellWindow().f_list->itemAt(0));
  ui_.run(0.4);
  ASSERT_TRUE(showing<窗口_数量选择>());
  EXPECT_EQ(dialog().f_btn_出售购买->title(), "出售");
  // 60 pieces at 10 each earn 600, and 150 - 60 leaves 90, which fits in one stack.
  sellInDialog("60");
  EXPECT_EQ(messageBoxes(), std::vector<std::string>{"出售成功，赚取灵石600"});
  EXPECT_EQ(stacks(), (std::vector<Stack>{{"灵草", "90"}}));

  // Sold out: the row stays until the sell window shows again, and tells the shortage.
  closeAllBoxes();
  sellInDialog("90");
  // messageBoxes() is compared as a whole list below, so the box of this sale must be gone before
  // the next one is tried.
  closeAllBoxes();
  EXPECT_TRUE(stacks().empty());
  EXPECT_EQ(sellWindow().f_list->numItems(), 1);
  // The dialog still holds the sold-out item, so the sale is refused on the stock itself.
  sellInDialog("1");
  EXPECT_EQ(messageBoxes(), std::vector<std::string>{"抱歉，您的物品不足以出售，需要物品1"});
  close<窗口_出售>();
  open<窗口_出售>();
  EXPECT_EQ(sellWindow().f_list->numItems(), 0);
}

TEST_F(窗口_洞府Test, TheSellWindowRelinksSavedRecordsToTodaysCatalogue) {
  cave().fun_增减物品("灵果", 2);
  cave().fun_查找库存("灵果")->物品数据.出售价格 = 999;  // as saved by an older game
  open<窗口_出售>();
  EXPECT_EQ(sellRows(),
            std::vector<std::string>{"灵果 " + std::string(窗口_商城::k灵石图标) + "54"});
  // The record is corrected too, not just the row's text: the 999 is overwritten when the window
  // opens.
  EXPECT_EQ(cave().fun_查找库存("灵果")->物品数据.出售价格, 54);
}

}  // namespace
