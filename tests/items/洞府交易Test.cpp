// Buying and selling are the cave's own operations: what they pay, move and report, with no
// window open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/ItemsFixture.h"
#include "items/洞府.h"
#include "support/DebugLogCapture.h"

namespace {

using items::Data_物品数据;
using items::洞府;
using 结果 = items::洞府::交易结果;
using progression::任务类型;

class 洞府交易Test : public testing_items::ItemsFixture {
 protected:
  const Data_物品数据& item(const char* name) { return *cave().fun_查找物品(name); }
  void hold(const char* name, int count) {
    ASSERT_TRUE(cave().fun_增减物品(name, count - cave().fun_获取数量(name)));
  }
};

TEST_F(洞府交易Test, APurchasePaysQuantityTimesPriceAndAddsTheUnitsOrChangesNothing) {
  constexpr int kNearlyFull = 洞府::kMostUnits - 2;
  const struct {
    const char* why;
    int held;
    double stones;
    int quantity;
    结果 result;
    std::int64_t paid;
    int heldAfter;
    int taskSteps;
  } cases[] = {
      {"150 a unit", 0, 1000, 3, 结果::成功, 450, 3, 1},
      {"exactly enough", 1, 450, 3, 结果::成功, 450, 4, 1},
      {"one stone short", 0, 449, 3, 结果::灵石不足, 0, 0, 0},
      {"past the largest count", kNearlyFull, 1000, 3, 结果::数量已满, 0, kNearlyFull, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    hold("灵芝", c.held);
    setStones(c.stones);
    taskOf(任务类型::商城购买次数);
    const 洞府::交易 trade = cave().fun_购买(item("灵芝"), c.quantity);
    EXPECT_EQ(trade.结果, c.result);
    EXPECT_EQ(trade.灵石, c.paid);
    EXPECT_EQ(cave().fun_获取数量("灵芝"), c.heldAfter);
    EXPECT_DOUBLE_EQ(stones(), c.stones - static_cast<double>(c.paid));
    EXPECT_EQ(task().当前数, c.taskSteps) << "one step per purchase, none for a refusal";
  }
}

TEST_F(洞府交易Test, ASalePaysQuantityTimesSellPriceAndTakesTheUnitsOrChangesNothing) {
  const struct {
    int quantity;
    结果 result;
    std::int64_t earned;
    int heldAfter;
    int taskSteps;
  } cases[] = {
      {2, 结果::成功, 108, 1, 1},  // 54 a unit
      {3, 结果::成功, 162, 0, 1},
      {4, 结果::物品不足, 0, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quantity);
    hold("灵果", 3);
    setStones(10);
    taskOf(任务类型::储物袋出售次数);
    const 洞府::交易 trade = cave().fun_出售(item("灵果"), c.quantity);
    EXPECT_EQ(trade.结果, c.result);
    EXPECT_EQ(trade.灵石, c.earned);
    EXPECT_EQ(cave().fun_获取数量("灵果"), c.heldAfter);
    EXPECT_DOUBLE_EQ(stones(), 10 + static_cast<double>(c.earned));
    EXPECT_EQ(task().当前数, c.taskSteps);
  }
}

TEST_F(洞府交易Test, ASaleAtAPriceOutOfReachIsRefusedAndLogged) {
  combat_testing::DebugLogCapture log;
  hold("灵果", 3);
  setStones(10);
  Data_物品数据 damaged = item("灵果");
  damaged.出售价格 = -1;  // no total can be paid for it
  const 洞府::交易 trade = cave().fun_出售(damaged, 2);
  EXPECT_EQ(trade.结果, 结果::价格超限);
  EXPECT_EQ(cave().fun_获取数量("灵果"), 3);
  EXPECT_DOUBLE_EQ(stones(), 10);
  EXPECT_EQ(log.levelsOf("灵果 sells for -1"), std::vector<std::string>{"error"});
}

TEST_F(洞府交易Test, StockSavedWithOlderPricesTakesTodaysFromTheCatalogue) {
  hold("灵果", 2);
  cave().fun_查找库存("灵果")->物品数据.出售价格 = 999;  // as saved by an older game
  cave().fun_更新库存物品数据();
  EXPECT_EQ(cave().fun_查找库存("灵果")->物品数据, item("灵果"));
}

}  // namespace
