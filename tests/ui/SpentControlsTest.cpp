// Controls that can do nothing more look it: grey, or a full bar where the work is done.
#include <gtest/gtest.h>

#include "ads/Vip.h"
#include "ads/窗口_Vip.h"
#include "combat/宠物.h"
#include "combat/窗口_宠物.h"
#include "progression/玩家.h"
#include "support/GameHarness.h"
#include "support/PlacedRecord.h"
#include "timed/历练.h"
#include "timed/挂机.h"
#include "timed/窗口_历练.h"
#include "timed/窗口_挂机.h"
#include "timed/窗口_聚灵阵.h"
#include "timed/聚灵阵.h"
#include "ui/UIManager.h"

namespace {

class SpentControls : public ::testing::Test {
 protected:
  SpentControls() { game.advance(0.5); }
  template <class Window>
  void open() {
    gameui::UIManager::Instance().ShowWindow<Window>(false);
    game.advance(0.5);
  }
  template <class Window>
  void close() {
    gameui::UIManager::Instance().HideWindow<Window>(false);
    game.advance(0.5);
  }
  bool grayed(const std::string& path) { return game.dump(path).value("grayed", false); }

  testing_support::GameHarness game{1, "spent"};
};

TEST_F(SpentControls, UpgradesAtTheTopLevelLookGrey) {
  auto& pet = combat::宠物::GetInstance();
  testing_support::editRecord(pet, [](combat::Data_宠物数据& record) { record.是否解锁 = true; });
  open<combat::窗口_宠物>();
  EXPECT_FALSE(grayed("窗口_宠物.f_frame.f_btn_升级"));
  close<combat::窗口_宠物>();
  testing_support::editRecord(
      pet, [](combat::Data_宠物数据& record) { record._等级 = combat::宠物::k最高等级; });
  open<combat::窗口_宠物>();
  EXPECT_TRUE(grayed("窗口_宠物.f_frame.f_btn_升级"));

  testing_support::editRecord(timed::挂机::GetInstance(),
                              [](auto& idle) { idle.挂机数据[1].等级 = timed::挂机::k最高等级; });
  open<timed::窗口_挂机>();
  EXPECT_FALSE(grayed("窗口_挂机.f_frame.f_list.#0.f_btn_升级"));
  EXPECT_TRUE(grayed("窗口_挂机.f_frame.f_list.#1.f_btn_升级"));
}

TEST_F(SpentControls, OneTimeOffersLookGreyOnceTaken) {
  open<timed::窗口_聚灵阵>();
  EXPECT_FALSE(grayed("窗口_聚灵阵.f_frame.f_btn_时间缩短"));
  game.click("窗口_聚灵阵.f_frame.f_btn_时间缩短");
  EXPECT_TRUE(grayed("窗口_聚灵阵.f_frame.f_btn_时间缩短"));

  open<ads::窗口_Vip>();
  EXPECT_FALSE(grayed("窗口_Vip.f_frame.f_btn_广告购买"));
  close<ads::窗口_Vip>();
  testing_support::editRecord(ads::Vip::GetInstance(),
                              [](ads::Data_Vip存储数据& vip) { vip.是否开通 = true; });
  open<ads::窗口_Vip>();
  EXPECT_TRUE(grayed("窗口_Vip.f_frame.f_btn_广告购买"));
}

TEST_F(SpentControls, AFinishedExpeditionShowsAFullBarBesideItsClaim) {
  testing_support::editRecord(timed::历练::GetInstance(), [](auto& rows) {
    rows[0].是否完成 = true;
    rows[0].任务总时间 = 0;
    rows[0].当前时间 = 0;
  });
  open<timed::窗口_历练>();
  const auto bar = game.dump("窗口_历练.f_frame.f_list.#0.f_bar_进度");
  EXPECT_GT(bar.value("max", 0.0), 0);
  EXPECT_EQ(bar.value("value", 0.0), bar.value("max", 0.0));
}

TEST_F(SpentControls, TheHarvestBarIsFullAtTheHarvest) {
  testing_support::editRecord(progression::玩家::GetInstance(), [](auto& record) {
    record.功能开启.at(timed::聚灵阵::k功能).是否解锁 = true;
  });
  const auto& array = timed::聚灵阵::GetInstance().数据();
  open<timed::窗口_聚灵阵>();
  // Up to the second before the harvest, then through it.
  for (int second = 0; second < 60 && array.当前时间 < array.最终丰收时间 - 1; ++second)
    game.advance(1);
  ASSERT_EQ(array.当前时间, array.最终丰收时间 - 1);
  double highest = 0;
  for (int frame = 0; frame < 70; ++frame) {
    game.advance(1.0 / 60);
    highest = std::max(highest, game.dump("窗口_聚灵阵.f_frame.f_bar_进度").value("value", 0.0));
  }
  EXPECT_GE(highest, array.最终丰收时间 - 0.1);
}

}  // namespace
