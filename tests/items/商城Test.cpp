// The shop's special good is the shop's own rule: what a counted watch pays, with no
// window open.
#include "items/商城.h"

#include <gtest/gtest.h>

#include "items/ItemsFixture.h"

namespace {

using items::商城;

class 商城Test : public testing_items::ItemsFixture {
 protected:
  int workers() { return timed::聚灵阵::GetInstance().数据().总工人数; }
};

TEST_F(商城Test, ACountedWatchPaysTheBaseTimesWatchesPlusOneAndTwoWorkers) {
  const struct {
    int counted;  // what the ad system holds when the good is paid
    int granted;
  } cases[] = {{1, 2000}, {5, 6000}, {500, 501000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.counted);
    setStones(0);
    setStoneAdViews(c.counted);
    const int before = workers();
    EXPECT_EQ(商城::fun_特殊商品数量(ads::广告类型::灵石), c.granted) << "the offer";
    商城::fun_领取特殊商品(ads::广告类型::灵石);
    EXPECT_DOUBLE_EQ(stones(), c.granted);
    EXPECT_EQ(workers(), before + 商城::k工人奖励);
  }
}

}  // namespace
