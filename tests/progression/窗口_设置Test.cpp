#include "progression/窗口_设置.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/SaveKeeper.h"
#include "combat/除妖.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Root.h"
#include "progression/玩家.h"
#include "progression/窗口_称号.h"
#include "progression/货币.h"
#include "shell/Game.h"
#include "support/GameHarness.h"
#include "support/PlacedRecord.h"
#include "ui/UIManager.h"
#include "ui/bindings/ui_ChuYao.h"
#include "ui/bindings/ui_Game.h"

namespace {

using progression::窗口_设置;

// The wrong-text test spells out "135791" and "1357" as near misses of kFirst, so they have to
// change with it.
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
  double stones() { return progression::货币::GetInstance().货币数据().灵石数量.Value(); }
  double energy() { return progression::货币::GetInstance().货币数据().能量数量.Value(); }
  bool marked(const std::string& key) {
    return engine::Runtime::current().preferences()->hasKey(key);
  }
  // Stops the slaying cycle at the end of its running fight: nothing fights then.
  void stopSlaying() {
    auto& slaying = combat::除妖::GetInstance();
    const auto hold = [&slaying](bool held) {
      testing_support::editRecord(
          slaying, [held](combat::Data_除妖数据& record) { record.是否在除妖 = held; });
    };
    hold(true);
    game.advance(slaying.除妖数据().除妖时间 + 1.5);
    hold(false);
    ASSERT_FALSE(fighting());
  }
  bool fighting() { return shell::Game::GetInstance()._uiGame->f_ui_除妖->f_攻击->playing(); }

  // The times the open save list shows, top to bottom, and those of the backups on disk.
  std::vector<std::string> listedTimes() {
    std::vector<std::string> times;
    const auto list = game.dump("窗口_设置.f_frame.f_list_存档");
    for (const auto& item : list["items"])
      times.push_back(item["texts"].at(0).get<std::string>());
    return times;
  }
  std::vector<std::string> keptTimes() {
    std::vector<std::string> times;
    for (const auto& backup : engine::Runtime::current().archive()->backups())
      times.push_back(backup.shownTime);
    return times;
  }
  // Backups a second apart, the newest a second ago.
  void backUpSecondsApart(int count) {
    auto& backups = game.session().saveKeeper().saveBackups();
    const std::time_t now = std::time(nullptr);
    for (int i = count; i >= 1; --i)
      ASSERT_TRUE(backups.backUp(now - i));
  }
  int level() { return progression::玩家::GetInstance().玩家数据().等级.Value(); }

  testing_support::GameHarness game{7, "settings"};
};

TEST_F(SettingsWindowTest, EachCodeGrantsItsRewardOnceAndNeverAgainAfterARestart) {
  const struct {
    const char* code;
    const char* confirmation;
    double energy, stones;
    // The marker keys are built differently: a fixed key for the first code, "linshi" plus the
    // code for the second ("linshi246"), the bare code for the third ("802").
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
    // Read again after the restart, so the comparison below covers the refused code alone.
    const double stonesAfterRestart = stones();
    redeem(c.code);
    EXPECT_EQ(toast(), "您已经兑换过了");
    EXPECT_FALSE(boxShowing());
    EXPECT_DOUBLE_EQ(stones(), stonesAfterRestart);
    close();  // the window covers the top bar's button
  }
}

TEST_F(SettingsWindowTest, AnyMarkerValueCountsAsRedeemed) {
  // The presence of the key decides, not its value: 0 refuses the code just as the usual 1 does.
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
  // Confirming now writes the marker, which shows that neither abandoned attempt used the code up.
  open();
  redeem(kSecond);
  answerBox("f_btn_确定");
  EXPECT_TRUE(marked(std::string("linshi") + kSecond));
}

TEST_F(SettingsWindowTest, WrongOrEmptyTextIsRefusedWithItsToast) {
  // The match is exact: surrounding spaces are not trimmed, a prefix or two joined codes fail, and
  // a marker key such as "linshi246" is no code.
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
  // kThird was valid until the setting above was replaced, and the running game refuses it without
  // a restart.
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
  // Two seconds with the window open leave time for a fight to start, so the one seen after
  // close() comes from the closing.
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
  gameui::UIManager::Instance().ShowWindow<progression::窗口_称号>(false);
  game.advance(0.4);
  game.screenshot("title-window.png");
  game.click("窗口_称号.f_frame.f_closeButton");
  game.advance(0.4);
  for (const auto& window : game.windows())
    EXPECT_NE(window, "窗口_称号");
}

}  // namespace

namespace {

TEST_F(SettingsWindowTest, TheSaveListShowsSecondsAndIsRedrawnAfterARestoreAndAnImport) {
  game.focusLost();
  backUpSecondsApart(5);
  open();
  const auto first = listedTimes();
  ASSERT_EQ(first.size(), 5u);
  EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 5u)
      << "backups in one minute must not look alike";
  EXPECT_EQ(first, keptTimes());

  // Restoring the oldest backs the save up first; the trim then drops that oldest one.
  game.click("窗口_设置.f_frame.f_list_存档.#4.f_btn_恢复");
  answerBox("f_btn_确定");
  EXPECT_EQ(listedTimes(), keptTimes());
  EXPECT_NE(listedTimes(), first);

  const std::string file = (game.dir() / "export.json").string();
  game.type("窗口_设置.f_frame.f_input_文件", file);
  game.click("窗口_设置.f_frame.f_btn_导出");
  game.advance(1);
  const auto beforeImport = listedTimes();
  game.click("窗口_设置.f_frame.f_btn_导入");
  answerBox("f_btn_确定");
  EXPECT_NE(listedTimes(), beforeImport);
  EXPECT_EQ(listedTimes(), keptTimes());
}

TEST_F(SettingsWindowTest, ABackupGoneSinceTheListWasDrawnIsNotRestoredAndLeavesTheList) {
  game.focusLost();
  backUpSecondsApart(2);
  open();
  ASSERT_EQ(listedTimes().size(), 2u);
  const auto gone = engine::Runtime::current().archive()->backups().back();
  auto& backups = game.session().saveKeeper().saveBackups();
  std::filesystem::remove(backups.find(gone.id)->file);

  game.click("窗口_设置.f_frame.f_list_存档.#1.f_btn_恢复");
  game.advance(0.5);
  EXPECT_EQ(listedTimes(), std::vector<std::string>{keptTimes()});
  EXPECT_EQ(listedTimes().size(), 1u);
  ASSERT_EQ(game.messageBoxTexts().size(), 1u);
  EXPECT_NE(game.messageBoxTexts()[0].find("恢复失败"), std::string::npos);
}

// A failure found before the box and one found when the change runs: either way the player
// reads why, and no toast says it worked.
TEST_F(SettingsWindowTest, AFailedImportOrRestoreSaysWhyAndNeverThatItWorked) {
  game.focusLost();
  backUpSecondsApart(1);
  const int before = level();
  const std::filesystem::path badRecord = game.dir() / "bad.json";
  std::ofstream(badRecord) << R"({"format": "xiantu-save", "version": 1, )"
                           << R"("records": {"玩家数据": {"等级": 1e300}}})";
  const struct {
    const char* what;
    std::string file;
    const char* reason;
  } imports[] = {
      {"a file that does not exist", (game.dir() / "missing.json").string(), "cannot be read"},
      {"a record the game would set aside", badRecord.string(), "record 玩家数据: 等级"},
  };
  open();
  for (const auto& c : imports) {
    SCOPED_TRACE(c.what);
    game.advance(3);  // earlier toasts have gone
    game.type("窗口_设置.f_frame.f_input_文件", c.file);
    game.click("窗口_设置.f_frame.f_btn_导入");
    answerBox("f_btn_确定");
    ASSERT_EQ(game.messageBoxTexts().size(), 1u);
    EXPECT_NE(game.messageBoxTexts()[0].find("导入失败"), std::string::npos);
    EXPECT_NE(game.messageBoxTexts()[0].find(c.reason), std::string::npos)
        << game.messageBoxTexts()[0];
    EXPECT_TRUE(game.toastTexts().empty()) << game.toastTexts()[0];
    answerBox("f_btn_确定");
  }
  // The backup is spoilt after the box was shown: the restore fails when it runs.
  game.advance(3);
  game.click("窗口_设置.f_frame.f_list_存档.#0.f_btn_恢复");
  const auto backup = engine::Runtime::current().archive()->backups().front();
  std::ofstream(game.session().saveKeeper().saveBackups().find(backup.id)->file,
                std::ios::binary | std::ios::trunc)
      << "not a database";
  answerBox("f_btn_确定");
  ASSERT_EQ(game.messageBoxTexts().size(), 1u);
  EXPECT_NE(game.messageBoxTexts()[0].find("恢复失败"), std::string::npos);
  for (const auto& toast : game.toastTexts())
    EXPECT_EQ(toast.find("存档已恢复"), std::string::npos);
  EXPECT_EQ(level(), before);
}

}  // namespace
