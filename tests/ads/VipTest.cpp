// VIP: opened by a video, then a bundle every 7200 seconds of play, claimed in its window.
#include "ads/Vip.h"

#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/窗口_Vip.h"
#include "framework/EnumNames.h"
#include "items/丹药大全.h"
#include "items/洞府.h"
#include "progression/材料大全.h"
#include "progression/货币.h"
#include "support/PlacedRecord.h"
#include "ui/UIManager.h"
#include "ui/bindings/ui_DanChuTiShi.h"

namespace {

using ads_testing::AdsFixture;

class VipTest : public AdsFixture {
 protected:
  // The default argument lets TEST_F build this fixture without settings, while a derived fixture
  // can pass its own down to the base, which applies them before it restarts the game.
  explicit VipTest(std::vector<std::string> settings = {}) : AdsFixture(std::move(settings)) {}

  const ads::Data_Vip存储数据& data() { return ads::Vip::GetInstance().Vip数据(); }
  // VIP's starting position, edited by `edit`.
  template <class Edit>
  void setVip(Edit edit) {
    testing_support::editRecord(ads::Vip::GetInstance(), edit);
  }

  // Through the main panel's VIP button, past "show".
  ads::窗口_Vip& open() {
    game_.click("ui_Game.f_ui_玩家.f_特殊栏.f_Vip");
    game_.advance(0.4);
    auto* window = gameui::UIManager::Instance().GetWindow<ads::窗口_Vip>();
    EXPECT_TRUE(window && window->isShowing());
    return *window;
  }
  Main::Window_vip& frame() {
    return *gameui::UIManager::Instance().GetWindow<ads::窗口_Vip>()->mWindow_vip;
  }
  std::string countdown() { return frame().f_text_倒计时->text(); }

  std::vector<std::string> toasts() { return game_.toastTexts(); }

  // Stock per kind, to see which one pill and which one material a claim chose.
  template <class Enum>
  std::map<std::string, int> stock() {
    // Keyed by name because the store is asked by name. A kind that is not owned still gets an
    // entry, so two snapshots of one enum have the same keys.
    std::map<std::string, int> counts;
    for (const Enum value : framework::enumValues<Enum>()) {
      const std::string name(framework::enumName(value));
      counts[name] = items::洞府::GetInstance().fun_获取数量(name);
    }
    return counts;
  }
  template <class Enum>
  std::map<std::string, int> gained(const std::map<std::string, int>& before) {
    // Holds just the kinds whose stock changed, so its size tells how many kinds a claim touched.
    // at() needs `before` to be a snapshot of the same enum.
    std::map<std::string, int> difference;
    for (const auto& [name, count] : stock<Enum>()) {
      if (count != before.at(name)) difference[name] = count - before.at(name);
    }
    return difference;
  }
};

TEST_F(VipTest, BeforeOpeningTheWindowListsTheBundleAndShowsNoCountdownOrMarks) {
  open();
  // Asserted, not expected: the loop below indexes four rows and must not run on a shorter list.
  ASSERT_EQ(frame().f_list->numItems(), 4);
  std::vector<std::string> rows;
  for (int i = 0; i < 4; ++i)
    rows.push_back(frame().f_list->itemAt(i)->text());
  EXPECT_EQ(rows, (std::vector<std::string>{"能量x100", "灵石x1000", "丹药x5", "材料x50"}));
  EXPECT_EQ(countdown(), "");
  EXPECT_FALSE(frame().f_是否可领取->isVisible());
  EXPECT_FALSE(frame().f_已购买->isVisible());

  game_.advance(3);
  EXPECT_EQ(data().当前时间, 0) << "nothing counts before VIP is open";
  game_.click("窗口_Vip.f_btn_领取奖励");
  EXPECT_EQ(toasts(), std::vector<std::string>{"没有可领取的奖励"});
}

TEST_F(VipTest, AWatchedVideoOpensVipAndTheCountdownFallsEverySecond) {
  auto& window = open();
  game_.click("窗口_Vip.f_btn_广告购买");
  watchToTheEnd();
  EXPECT_TRUE(data().是否开通);
  EXPECT_EQ(ads().广告数据().at(ads::广告类型::vip).今日次数, 1);

  setVip([](ads::Data_Vip存储数据& vip) { vip.当前时间 = 0; });
  window.fun_刷新ui();
  EXPECT_EQ(countdown(), "倒计时：7200");
  EXPECT_TRUE(frame().f_已购买->isVisible());
  game_.advance(3.02);
  EXPECT_EQ(countdown(), "倒计时：7197");

  game_.click("窗口_Vip.f_btn_广告购买");
  EXPECT_EQ(toasts().back(), "已经开通过了!");
  EXPECT_EQ(overlay(), nullptr) << "no second video";
}

TEST_F(VipTest, TheBundleWaitsOneTickAfterTheFullCountAndTheTextIsNotRedrawnThen) {
  setVip([](ads::Data_Vip存储数据& vip) {
    vip.是否开通 = true;
    vip.当前时间 = 7198;
  });
  open();
  game_.advance(2.02);
  EXPECT_EQ(data().当前时间, 7200);
  EXPECT_EQ(countdown(), "倒计时：0");
  EXPECT_FALSE(data().是否可领取);

  game_.advance(1.0);
  EXPECT_TRUE(data().是否可领取);
  EXPECT_EQ(data().当前时间, 0);
  EXPECT_EQ(countdown(), "倒计时：0") << "redrawn only at the next refresh";

  game_.advance(10);
  EXPECT_EQ(data().当前时间, 0) << "the count stands still while a bundle waits";
}

TEST_F(VipTest, AClaimPaysTheWholeBundleAndStartsTheCountAgain) {
  setVip([](ads::Data_Vip存储数据& vip) {
    vip.是否开通 = true;
    vip.是否可领取 = true;
  });
  auto& currency = progression::货币::GetInstance().货币数据();
  const double energy = currency.能量数量.Value();
  const double stones = currency.灵石数量.Value();
  const auto pills = stock<items::丹药大全>();
  const auto materials = stock<progression::材料大全>();

  open();
  EXPECT_TRUE(frame().f_是否可领取->isVisible());
  game_.click("窗口_Vip.f_btn_领取奖励");

  EXPECT_EQ(currency.能量数量.Value(), energy + 100);
  EXPECT_EQ(currency.灵石数量.Value(), stones + 1000);
  const auto pillGain = gained<items::丹药大全>(pills);
  ASSERT_EQ(pillGain.size(), 1U) << "one kind of pill";
  EXPECT_EQ(pillGain.begin()->second, 5);
  const auto materialGain = gained<progression::材料大全>(materials);
  ASSERT_EQ(materialGain.size(), 1U) << "one kind of material";
  EXPECT_EQ(materialGain.begin()->second, 50);

  EXPECT_FALSE(data().是否可领取);
  EXPECT_EQ(countdown(), "倒计时：7200");
  EXPECT_FALSE(frame().f_是否可领取->isVisible());
  EXPECT_EQ(toasts().back(), "奖励已领取!");

  game_.click("窗口_Vip.f_btn_领取奖励");
  EXPECT_EQ(toasts().back(), "没有可领取的奖励");
  EXPECT_EQ(currency.灵石数量.Value(), stones + 1000) << "one bundle per count";
}

TEST_F(VipTest, TheRecordIsSavedAndTimeAwayDoesNotShortenTheCount) {
  setVip([](ads::Data_Vip存储数据& vip) {
    vip.是否开通 = true;
    vip.当前时间 = 1234;
  });
  game_.focusLost();
  const auto stored = game_.record("Vip数据");
  EXPECT_EQ(stored.at("是否开通"), true);
  EXPECT_EQ(stored.at("领取总时间"), 7200);
  EXPECT_EQ(stored.at("领取数据").size(), 4U);
  EXPECT_EQ(stored.at("领取数据")[1].at("_领取类型"), "灵石");

  game_.restart();
  EXPECT_EQ(data().当前时间, 1234);
  EXPECT_TRUE(data().是否开通);
}

class VipFailedVideoTest : public VipTest {
 protected:
  // Passed through the constructor because the setting has to be in force when the game starts and
  // loads its first video.
  VipFailedVideoTest() : VipTest({"ads.failure=playback"}) {}
};

TEST_F(VipFailedVideoTest, AFailedVideoToastsAndLeavesVipClosed) {
  open();
  game_.click("窗口_Vip.f_btn_广告购买");
  // The network's answer is heard in a later frame, so the toast cannot be checked straight after
  // the click.
  settle();
  EXPECT_FALSE(data().是否开通);
  EXPECT_EQ(toasts().back(), "广告播放失败");
}

}  // namespace
