// The video overlay and the VIP window, drawn by the real renderer.
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/Vip.h"
#include "ads/窗口_Vip.h"
#include "ui/UIManager.h"

namespace {

class AdsScreenshotTest : public ads_testing::AdsFixture {};

TEST_F(AdsScreenshotTest, TheVideoOverlayCoversTheGameWithItsCountdownAndClose) {
  ads().fun_观看广告(ads::广告类型::灵石);
  ASSERT_NE(overlay(), nullptr);
  // The video lasts two seconds, so 1.02 seconds in the text reads 1; the extra 0.02 steps clear
  // of the second's edge.
  game_.advance(1.02);
  game_.screenshot("广告视频.png");
  EXPECT_EQ(overlay()->countdownText(), "1秒后获得奖励");
}

TEST_F(AdsScreenshotTest, TheVipWindowShowsTheBundleCountdownAndMarks) {
  testing_support::editRecord(ads::Vip::GetInstance(), [](ads::Data_Vip存储数据& vip) {
    vip.是否开通 = true;
    vip.是否可领取 = true;
    vip.当前时间 = 1800;
  });
  game_.click("ui_Game.f_ui_玩家.f_特殊栏.f_Vip");
  game_.advance(0.5);
  game_.screenshot("窗口_Vip.png");
  EXPECT_TRUE(gameui::UIManager::Instance().GetWindow<ads::窗口_Vip>()->isShowing());
}

}  // namespace
