#include "progression/窗口_设置.h"

#include <gtest/gtest.h>

#include <string>

#include "combat/除妖.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Root.h"
#include "progression/窗口_称号.h"
#include "progression/货币.h"
#include "shell/Game.h"
#include "support/GameHarness.h"
#include "ui/UIManager.h"
#include "ui/bindings/ui_ChuYao.h"
#include "ui/bindings/ui_Game.h"

namespace {

using progression::窗口_设置;

constexpr const char* kFirst = "135790";
constexpr const char* kSecond = "246";
constexpr const char* kThird = "802";

// The real game with known codes, the settings window opened from the top bar.
class SettingsWindowTest : public ::testing::Test {
 protected:
  SettingsWindowTest() {
    set(std::string("redeemCodes.first=\"") + kFirst + "\"");
    set(std::string("redeemCodes.second=\"") + kSecond + "\"");
    set(std::string("redeemCodes.third=\"") + kThird + "\"");
    game.advance(0.1);
  }

  void set(const std::string& assignment) {
    std::string error;
    ASSERT_TRUE(game.session().setSetting(assignment, error)) << error;
  }
  void open() {
    game.click("ui_Game.f_ui_顶部.f_btn_设置");
    game.advance(0.4);  // past "show"
  }
  void close() {
    game.click("窗口_设置.f_frame.f_closeButton");
    game.advance(0.4);  // past "hide"
  }
  // Types the text and taps redeem; the newest toast, or "" when none came.
  void redeem(const std::string& text) {
    game.advance(3);  // earlier toasts have gone
    game.type("窗口_设置.f_frame.f_input_兑换码", text);
    game.click("窗口_设置.f_frame.f_btn_兑换");
  }
  std::string toast() {
    std::string error;
    const auto dumped = game.driver().dump("toast.f_text_info", error);
    return dumped ? dumped->value("text", "") : "";
  }
  bool boxShowing() {
    for (const auto& window : game.windows())
      if (window == "InformationBoxWindow") return true;
    return false;
  }
  void answerBox(const char* button) {
    game.advance(0.5);
    ASSERT_TRUE(boxShowing());
    game.click(std::string("InformationBoxWindow.f_frame.") + button);
    game.advance(0.5);
  }
  double stones() { return progression::货币::GetInstance()._货币数据.灵石数量.Value(); }
  double energy() { return progression::货币::GetInstance()._货币数据.能量数量.Value(); }
  bool marked(const std::string& key) {
    return engine::Runtime::current().preferences()->hasKey(key);
  }
  // Stops the slaying cycle at the end of its running fight: nothing fights then.
  void stopSlaying() {
    auto& slaying = combat::除妖::GetInstance();
    slaying._Data.是否在除妖 = true;
    game.advance(slaying._Data.除妖时间 + 1.5);
    slaying._Data.是否在除妖 = false;
    ASSERT_FALSE(fighting());
  }
  bool fighting() { return shell::Game::GetInstance()._uiGame->f_ui_除妖->f_攻击->playing(); }

  testing_support::GameHarness game{7, "settings"};
};

TEST_F(SettingsWindowTest, EachCodeGrantsItsRewardOnceAndNeverAgainAfterARestart) {
  const struct {
    const char* code;
    const char* confirmation;
    double energy, stones;
    std::string marker;
    int markerValue;
  } cases[] = {
      {kFirst, "能量+200,灵石+2000", 200, 2000, "已兑换", 1},
      {kSecond, "灵石+5000", 0, 5000, std::string("linshi") + kSecond, 2},
      {kThird, "灵石+5000", 0, 5000, kThird, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    stopSlaying();  // fights pay energy too
    open();
    const double stones0 = stones(), energy0 = energy();
    redeem(c.code);
    game.advance(0.5);
    EXPECT_EQ(game.text("InformationBoxWindow.f_frame.f_text_conter"), c.confirmation);
    answerBox("f_btn_确定");
    EXPECT_DOUBLE_EQ(stones(), stones0 + c.stones);
    EXPECT_DOUBLE_EQ(energy(), energy0 + c.energy);
    EXPECT_EQ(engine::Runtime::current().preferences()->getInt(c.marker), c.markerValue);

    redeem(c.code);
    EXPECT_EQ(toast(), "您已经兑换过了");
    EXPECT_FALSE(boxShowing());

    game.restart();
    game.advance(0.1);
    EXPECT_TRUE(marked(c.marker)) << "the marker is on disk";
    open();
    const double stonesAfterRestart = stones();
    redeem(c.code);
    EXPECT_EQ(toast(), "您已经兑换过了");
    EXPECT_FALSE(boxShowing());
    EXPECT_DOUBLE_EQ(stones(), stonesAfterRestart);
    close();  // the window covers the top bar's button
  }
}

TEST_F(SettingsWindowTest, AnyMarkerValueCountsAsRedeemed) {
  engine::Runtime::current().preferences()->setInt("已兑换", 0);
  open();
  redeem(kFirst);
  EXPECT_EQ(toast(), "您已经兑换过了");
}

TEST_F(SettingsWindowTest, CancellingTheBoxGrantsNothingAndTheCodeStaysRedeemable) {
  for (const char* button : {"f_btn_取消", "f_closeButton"}) {
    SCOPED_TRACE(button);
    open();
    const double stones0 = stones();
    redeem(kSecond);
    answerBox(button);
    EXPECT_DOUBLE_EQ(stones(), stones0);
    EXPECT_FALSE(marked(std::string("linshi") + kSecond));
    close();  // the window covers the top bar's button
  }
  open();
  redeem(kSecond);
  answerBox("f_btn_确定");
  EXPECT_TRUE(marked(std::string("linshi") + kSecond));
}

TEST_F(SettingsWindowTest, WrongOrEmptyTextIsRefusedWithItsToast) {
  const struct {
    std::string text;
    const char* toast;
  } cases[] = {
      {"", "请输入兑换码"},
      {std::string(kFirst) + " ", "请输入正确的兑换码"},
      {std::string(" ") + kFirst, "请输入正确的兑换码"},
      {"135791", "请输入正确的兑换码"},
      {"1357", "请输入正确的兑换码"},
      {std::string(kFirst) + kSecond, "请输入正确的兑换码"},
      {"linshi" + std::string(kSecond), "请输入正确的兑换码"},
  };
  open();
  const double stones0 = stones();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    redeem(c.text);
    EXPECT_EQ(toast(), c.toast);
    EXPECT_FALSE(boxShowing());
  }
  EXPECT_DOUBLE_EQ(stones(), stones0);
  EXPECT_FALSE(marked("已兑换"));
}

TEST_F(SettingsWindowTest, AnUnsetCodeMatchesNothing) {
  set("redeemCodes.third=\"\"");
  open();
  redeem(kThird);
  EXPECT_EQ(toast(), "请输入正确的兑换码");
}

TEST_F(SettingsWindowTest, TheSoundButtonsSwitchClicksAndMusicTogether) {
  open();
  auto& runtime = engine::Runtime::current();
  EXPECT_TRUE(ui::Root::current().soundEnabled()) << "the first launch begins with sound on";
  EXPECT_TRUE(runtime.musicEnabled());
  bool music = true;
  int switched = 0;
  runtime.setMusicSwitch([&](bool on) {
    music = on;
    ++switched;
  });
  for (int twice = 0; twice < 2; ++twice) {
    game.click("窗口_设置.f_frame.f_btn_关闭声音");
    EXPECT_FALSE(ui::Root::current().soundEnabled());
    EXPECT_FALSE(music);
  }
  for (int twice = 0; twice < 2; ++twice) {
    game.click("窗口_设置.f_frame.f_btn_开启声音");
    EXPECT_TRUE(ui::Root::current().soundEnabled());
    EXPECT_TRUE(music);
  }
  EXPECT_GE(switched, 4);

  // The switch that is on shows gold (page 1 of the button's look), the other plain.
  const auto shownOn = [&] {
    return std::pair{game.dump("窗口_设置.f_frame.f_btn_开启声音.f_c1")["page"].get<int>(),
                     game.dump("窗口_设置.f_frame.f_btn_关闭声音.f_c1")["page"].get<int>()};
  };
  EXPECT_EQ(shownOn(), std::pair(1, 0));
  game.click("窗口_设置.f_frame.f_btn_关闭声音");
  EXPECT_EQ(shownOn(), std::pair(0, 1));
  runtime.setMusicSwitch({});
  game.restart();
  game.advance(0.1);
  EXPECT_FALSE(ui::Root::current().soundEnabled()) << "the next launch keeps the sound off";
  EXPECT_FALSE(engine::Runtime::current().musicEnabled());
  open();
  EXPECT_EQ(shownOn(), std::pair(0, 1)) << "and the switch says so";
  game.click("窗口_设置.f_frame.f_btn_开启声音");
  game.restart();
  game.advance(0.1);
  EXPECT_TRUE(ui::Root::current().soundEnabled());
  EXPECT_TRUE(engine::Runtime::current().musicEnabled());
}

TEST_F(SettingsWindowTest, ClosingTheWindowResumesSlaying) {
  stopSlaying();
  open();
  game.advance(2);
  EXPECT_FALSE(fighting()) << "opening starts nothing";
  close();
  EXPECT_TRUE(fighting());

  stopSlaying();
  open();
  close();
  EXPECT_TRUE(fighting()) << "every closing, not only the first";
}

TEST_F(SettingsWindowTest, TheInputKeepsItsTextBetweenOpenings) {
  open();
  game.type("窗口_设置.f_frame.f_input_兑换码", "123");
  close();
  open();
  EXPECT_EQ(game.text("窗口_设置.f_frame.f_input_兑换码"), "123");
}

TEST_F(SettingsWindowTest, ScreenshotsOfTheSettingsAndTitleWindows) {
  open();
  game.type("窗口_设置.f_frame.f_input_兑换码", "888");
  game.screenshot("settings-window.png");
  close();
  ui::UIManager::Instance().ShowWindow<progression::窗口_称号>(false);
  game.advance(0.4);
  game.screenshot("title-window.png");
  game.click("窗口_称号.f_frame.f_closeButton");
  game.advance(0.4);
  for (const auto& window : game.windows())
    EXPECT_NE(window, "窗口_称号");
}

}  // namespace
