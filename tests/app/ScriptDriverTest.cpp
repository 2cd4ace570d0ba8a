#include "app/driver/ScriptRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "platform/ui/Root.h"
#include "platform/ui/TextInput.h"
#include "support/GameHarness.h"
#include "ui/UIManager.h"

namespace {

struct ScriptRun {
  int status;
  std::string out, err;
};

// The game comes in by reference and keeps every change the script makes, while the streams end
// with the call and only copies of their text are returned.
ScriptRun runScript(testing_support::GameHarness& game, const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out, err;
  const int status = app::runDriverScript(game.driver(), in, out, err);
  return {status, out.str(), err.str()};
}

TEST(ScriptDriver, BadLinesStopWithTheirLineNumberAndStatusTwo) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"advance 1\n# a comment\njump 3\n", "script line 3: unknown command 'jump'"},
      {"advance soon\n", "script line 1: advance needs a number of seconds, got 'soon'"},
      {"\n\nclick nowhere.f_btn\n", "script line 3: 'nowhere' is neither a shown window"},
      {"record 没有这个\n", "script line 1: no record is stored under '没有这个'"},
      {"dump\n", "script line 1: dump needs a path"},
      {"advance 1\nadvance inf\n", "script line 2: advance needs a number of seconds (0 or more)"},
      {"advance nan\n", "script line 1: advance needs a number of seconds (0 or more)"},
      {"advance 1e9\n", "script line 1: advance needs a number of seconds up to a simulated week"},
      {"advance 604801\n", "up to a simulated week (604800) per command"},
      {"advance 1 2\n", "script line 1: advance takes one number, then nothing more"},
      {"click 窗口_洞府.f_list.[灵芝\n",
       "script line 1: path '窗口_洞府.f_list.[灵芝' leaves a '['"},
      {"click ui_Game.f_list.[灵芝]x\n", "has words after its ']'"},
      {"click ui_Game..f_btn\n", "has an empty part"},
      {"click ui_Game.#3x\n", "'#3x' is no item number"},
      {"click ui_Game.f_btn_突破 now\n",
       "script line 1: click ui_Game.f_btn_突破 takes nothing more"},
      {"windows now\n", "script line 1: windows takes nothing more, got 'now'"},
      {"\nrestart please\n", "script line 2: restart takes nothing more"},
      {"record 货币数据 twice\n", "record 货币数据 takes nothing more"},
      {"set a..b 1\n", "script line 1: settings key 'a..b' has an empty part"},
      {"set ads.fill.x 1\n", "settings key 'ads.fill.x' names no setting"},
      {"size 1600\n", "script line 1: size needs a width and a height in pixels (1 to 8192)"},
      {"size 0 720\n", "size needs a width and a height in pixels (1 to 8192), got '0 720'"},
      {"size 1600 99999\n", "size needs a width and a height"},
      {"size wide 720\n", "size needs a width and a height"},
      {"size 1600 720 2\n", "script line 1: size 1600 720 takes nothing more, got '2'"},
  };
  for (const auto& c : cases) {
    testing_support::GameHarness game;
    const auto run = runScript(game, c.script);
    EXPECT_EQ(run.status, 2) << c.script;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

TEST(ScriptDriver, AClickBeforeTheFirstAdvanceTakesEffect) {
  testing_support::GameHarness game;
  // No advance comes first, so the click has to work on a game that the script has not yet moved
  // forward.
  const auto run = runScript(game, "click ui_Game.f_ui_底部.f_btn_突破\nwindows\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("窗口_突破"), std::string::npos) << run.out;
}

TEST(ScriptDriver, RecordAfterFocusLossPrintsTheStoredJsonAndRestartKeepsIt) {
  testing_support::GameHarness game;
  const auto run =
      runScript(game, "advance 2\nfocus-lost\nrecord 洞府数据\nrestart\nrecord 洞府数据\n");
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  std::string before, after;
  std::getline(lines, before);
  std::getline(lines, after);
  // Without this check two failed reads would leave two empty strings, which would compare equal
  // and let the test pass.
  EXPECT_FALSE(before.empty());
  EXPECT_EQ(before, after);
  // With exceptions switched off, the parser returns a discarded value for malformed text instead
  // of throwing.
  EXPECT_FALSE(nlohmann::json::parse(before, nullptr, false).is_discarded());
}

TEST(ScriptDriver, ClickTapsWhatLiesOnTopAndSaysWhatCoveredTheTarget) {
  testing_support::GameHarness game;
  const auto run = runScript(game,
                             "set ads.videoSeconds 2\n"
                             "advance 0.5\n"
                             "click ui_Game.f_ui_玩家.f_特殊栏.f_套装\n"
                             "advance 0.5\n"
                             "click 窗口_套装.f_frame.f_btn_广告购买\n"
                             "click 窗口_套装.f_frame.f_btn_广告购买\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(
      run.err.find("script line 6: 窗口_套装.f_frame.f_btn_广告购买 is covered at its centre"),
      std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("of RewardedVideoOverlay, which took the tap"), std::string::npos)
      << run.err;
  // The video on top took the tap: the set asked for no second video, which would fail.
  EXPECT_EQ(game.windows(), (nlohmann::ordered_json{"窗口_套装", "RewardedVideoOverlay"}));
  // Gives a failure toast half a second to appear before the toasts are searched for it.
  game.advance(0.5);
  for (const auto& toast : game.toastTexts())
    EXPECT_NE(toast, "广告观看失败");
}

TEST(ScriptDriver, KeysGoThroughThePathAPlayersKeysTake) {
  testing_support::GameHarness game;
  const auto run = runScript(game,
                             "advance 0.5\n"
                             "click ui_Game.f_ui_顶部.f_btn_设置\n"
                             "advance 0.5\n"
                             "windows\n"
                             "key Escape\n"
                             "advance 0.5\n"
                             "windows\n"
                             "click ui_Game.f_ui_顶部.f_btn_设置\n"
                             "advance 0.5\n");
  ASSERT_EQ(run.status, 0) << run.err;
  // Each windows command prints one JSON array on its own line: first the open settings window,
  // then nothing once Escape has been handled.
  EXPECT_EQ(run.out, "[\"窗口_设置\"]\n[]\n") << "Escape closes the top window";

  int submitted = 0;
  std::string error;
  const auto path = "窗口_设置.f_frame.f_input_兑换码";
  // The script's last click reopened the settings window, and typing leaves the focus on this
  // input, which the next steps need.
  ASSERT_TRUE(game.driver().type(path, "666", error)) << error;
  ui::Root& root = game.session().root();
  ASSERT_NE(root.focusedInput(), nullptr);
  root.focusedInput()->onSubmit.set([&submitted] { ++submitted; });
  const auto enter = runScript(game, "key Return\nkey Enter\n");
  EXPECT_EQ(submitted, 1) << "Return submits the focused input";
  EXPECT_EQ(enter.status, 2);
  EXPECT_NE(enter.err.find("script line 2: key needs Escape, Return or Backspace, got 'Enter'"),
            std::string::npos)
      << enter.err;
}

}  // namespace

namespace {

// The start screen's panel has no binding class: a path starts at it by its item's name.
TEST(ScriptDriver, APanelWithoutABindingIsReachedByItsItemName) {
  testing_support::GameHarness game;
  auto panel = gameui::UIManager::LoadComponent("Main", "开始场景");
  ASSERT_NE(panel, nullptr);
  game.session().root().addChild(panel);
  const auto run = runScript(game, "dump 开始场景.btn_登录\ndump 开始场景.实名认证.btn_已成年\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\"visible\""), std::string::npos) << run.out;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2) << run.out;
}

}  // namespace
