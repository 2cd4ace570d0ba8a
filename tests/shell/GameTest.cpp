#include "shell/Game.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/ui/Root.h"
#include "platform/ui/Text.h"
#include "progression/境界.h"
#include "progression/玩家.h"
#include "support/GameHarness.h"
#include "support/PlacedRecord.h"
#include "ui/bindings/ui_DanChuTiShi.h"

namespace {

using progression::功能类型;

// Every gated button of the main panel, in the order of 功能类型.
struct FeatureButton {
  功能类型 feature;
  const char* path;
  const char* unlock;  // the toast of a tap while locked
};
const FeatureButton kFeatureButtons[] = {
    {功能类型::洞府, "ui_Game.f_ui_底部.f_btn_洞府", "2级解锁"},
    {功能类型::副本, "ui_Game.f_ui_底部.f_btn_历练", "5级解锁"},
    {功能类型::精怪, "ui_Game.f_ui_底部.f_btn_除魔", "10级解锁"},
    {功能类型::灵药园, "ui_Game.f_ui_底部.f_btn_聚灵阵", "5级解锁"},
    {功能类型::商城, "ui_Game.f_ui_顶部.f_btn_商城", "2级解锁"},
    {功能类型::挂机, "ui_Game.f_ui_除妖.f_btn_挂机", "3级解锁"},
    {功能类型::抽奖, "ui_Game.f_ui_除妖.f_btn_抽奖", "8级解锁"},
    {功能类型::炼丹, "ui_Game.f_ui_除妖.f_btn_炼丹", "4级解锁"},
    {功能类型::自动除妖, "ui_Game.f_ui_除妖.f_btn_自动除妖", "3级解锁"},
};

const FeatureButton& button(功能类型 feature) {
  for (const FeatureButton& b : kFeatureButtons) {
    if (b.feature == feature) return b;
  }
  ADD_FAILURE() << "no button for " << framework::enumName(feature);
  return kFeatureButtons[0];
}

std::string redDot(const FeatureButton& b) {
  return std::string(b.path) + ".f_image_红点";
}

// The real game, headless, on a fresh save, after its first frame (every Start has run).
class GameTest : public ::testing::Test {
 protected:
  GameTest() { game.advance(app::GameSession::kStep); }

  shell::Game& controller() { return shell::Game::GetInstance(); }
  const progression::Data_玩家数据& record() { return progression::玩家::GetInstance().玩家数据(); }
  const progression::Data_功能开启& entry(功能类型 feature) {
    return record().功能开启.at(feature);
  }
  // Successful breakthroughs, the way a player levels up.
  void levelUpTo(int level) {
    while (record().等级.Value() < level)
      progression::玩家::GetInstance().fun_升级();
  }
  bool grayed(const FeatureButton& b) { return game.dump(b.path).value("grayed", false); }
  bool dotShown(const FeatureButton& b) { return game.dump(redDot(b)).value("visible", true); }
  // The texts of the toasts on screen, oldest first.
  std::vector<std::string> toasts() { return game.toastTexts(); }
  void restart() {
    game.focusLost();
    game.restart();
    game.advance(app::GameSession::kStep);
  }

  testing_support::GameHarness game{1, "shell"};
};

TEST_F(GameTest, AFirstRunPlayerSeesAllNineFeatureButtonsGreyedWithoutRedDots) {
  ASSERT_EQ(record().等级.Value(), 1);
  for (const FeatureButton& b : kFeatureButtons) {
    EXPECT_TRUE(grayed(b)) << b.path;
    EXPECT_FALSE(dotShown(b)) << b.path;
  }
  EXPECT_TRUE(toasts().empty()) << "nothing was tapped yet";
}

TEST_F(GameTest, TappingALockedFeatureToastsItsUnlockLevelAndOpensNothing) {
  for (const FeatureButton& b : kFeatureButtons) {
    game.click(b.path);  // a tap also closes the toast of the previous one
    EXPECT_EQ(toasts(), std::vector<std::string>{b.unlock}) << b.path;
    EXPECT_EQ(game.windows(), nlohmann::ordered_json::array()) << b.path;
    EXPECT_TRUE(entry(b.feature).是否点击) << b.path;
    EXPECT_FALSE(entry(b.feature).是否解锁) << b.path;
    EXPECT_TRUE(grayed(b)) << b.path;
    EXPECT_FALSE(dotShown(b)) << "a locked feature shows no dot: " << b.path;
  }
}

TEST_F(GameTest, LevelTwoUngreysTheCaveAndTheShopAndShowsTheirRedDotsUntilAcknowledged) {
  levelUpTo(2);
  const std::set<功能类型> open = {功能类型::洞府, 功能类型::商城};
  for (const FeatureButton& b : kFeatureButtons) {
    EXPECT_EQ(grayed(b), !open.contains(b.feature)) << b.path;
    EXPECT_EQ(dotShown(b), open.contains(b.feature)) << b.path;
  }

  // Opening the shop acknowledges its dot the way every feature window does.
  testing_support::editRecord(progression::玩家::GetInstance(), [](auto& record) {
    record.功能开启.at(功能类型::商城).第一次是否显示红点 = true;
  });
  controller().fun_解锁刷新();
  EXPECT_FALSE(dotShown(button(功能类型::商城)));
  EXPECT_TRUE(dotShown(button(功能类型::洞府))) << "the cave has not been opened yet";

  restart();
  EXPECT_FALSE(dotShown(button(功能类型::商城))) << "an acknowledged dot stays hidden for good";
  EXPECT_TRUE(dotShown(button(功能类型::洞府)));
  EXPECT_FALSE(grayed(button(功能类型::商城)));
  EXPECT_FALSE(grayed(button(功能类型::洞府)));
}

TEST_F(GameTest, AnUnlockedFeatureNeedsNoFurtherToastWhenTapped) {
  levelUpTo(2);
  game.click(button(功能类型::洞府).path);
  EXPECT_TRUE(toasts().empty());
  EXPECT_TRUE(entry(功能类型::洞府).是否解锁);
  // The tap opened the cave window, and the window's opening is what acknowledges the dot.
  EXPECT_FALSE(dotShown(button(功能类型::洞府)));
}

TEST_F(GameTest, TheAutoSlayingButtonIsOnlyGreyedOrUngreyedAndOpensItsWindowOnceUnlocked) {
  const FeatureButton& autoSlaying = button(功能类型::自动除妖);
  game.click(autoSlaying.path);
  EXPECT_EQ(game.windows(), nlohmann::ordered_json::array());

  levelUpTo(3);
  EXPECT_FALSE(grayed(autoSlaying));
  EXPECT_FALSE(dotShown(autoSlaying)) << "自动除妖 never shows a red dot";
  EXPECT_TRUE(dotShown(button(功能类型::挂机))) << "挂机 opens at the same level and shows its dot";

  game.click(autoSlaying.path);
  EXPECT_EQ(game.windows(), nlohmann::ordered_json::array({"窗口_自动除妖"}));
}

TEST_F(GameTest, TheBreakthroughButtonHasNoGateAndOpensItsWindowAtLevelOne) {
  game.click("ui_Game.f_ui_底部.f_btn_突破");
  EXPECT_EQ(game.windows(), nlohmann::ordered_json::array({"窗口_突破"}));
  EXPECT_TRUE(toasts().empty());
}

// At each start every feature is tested again: a locked feature tapped before says its level
// once, an untapped one says nothing.
struct StartupCase {
  const char* name;
  std::vector<功能类型> tapped;
  std::vector<std::string> toasts;  // in the order of the unlock table
};

void PrintTo(const StartupCase& c, std::ostream* out) {
  *out << c.name;
}

class StartupToasts : public GameTest, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(StartupToasts, AtLevelTwoTheStartToastsEachTappedLockedFeatureOnce) {
  for (功能类型 feature : GetParam().tapped)
    game.click(button(feature).path);
  levelUpTo(2);
  restart();
  EXPECT_EQ(toasts(), GetParam().toasts);
}

INSTANTIATE_TEST_SUITE_P(
    Shell, StartupToasts,
    ::testing::Values(
        StartupCase{"nothing_tapped", {}, {}},
        StartupCase{"expeditions_tapped", {功能类型::副本}, {"5级解锁"}},
        StartupCase{"spirit_array_tapped", {功能类型::灵药园}, {"5级解锁"}},
        StartupCase{"both_tapped", {功能类型::灵药园, 功能类型::副本}, {"5级解锁", "5级解锁"}},
        // The shop was tapped too, but level 2 opens it: no toast for it.
        StartupCase{"boss_and_shop_tapped", {功能类型::商城, 功能类型::精怪}, {"10级解锁"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTest, TheSoundSwitchesTurnTheClickSoundOffAndOnAgain) {
  int clicks = 0;
  game.session().root().setClickSoundHook([&clicks] { ++clicks; });
  const char* settings = "ui_Game.f_ui_顶部.f_btn_设置";

  controller().fun_关闭声音();
  EXPECT_FALSE(game.session().root().soundEnabled());
  game.click(settings);
  EXPECT_EQ(clicks, 0);
  game.key("Escape");  // the settings window covers its own button
  game.advance(0.5);

  controller().fun_开启声音();
  EXPECT_TRUE(game.session().root().soundEnabled());
  game.click(settings);
  EXPECT_EQ(clicks, 1);
}

TEST_F(GameTest, TheChatGroupButtonOpensTheLinkOfItsSettingAndNothingWhenItIsEmpty) {
  std::vector<std::string> opened;
  game.session().runtime().setUrlOpener([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  const char* chatGroup = "ui_Game.f_ui_玩家.f_特殊栏.f_加群";

  game.click(chatGroup);
  EXPECT_TRUE(opened.empty()) << "the shipped setting is empty";

  std::string error;
  ASSERT_TRUE(game.driver().set(shell::Game::kChatGroupSetting, "https://example.org/group", error))
      << error;
  game.click(chatGroup);
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/group"});
}

TEST_F(GameTest, TheFpsTextShowsTheFrameRate) {
  game.advance(3);  // the smoothed frame time settles on the driver's 30 frames a second
  EXPECT_EQ(game.text("ui_Game.f_text_fps"), "FPS:30");
}

TEST(Game, RealmTitleOfEveryKindOfLevel) {
  const struct {
    int level;
    const char* title;
  } cases[] = {{0, "练气一阶"},  {1, "练气一阶"},  {9, "练气九阶"},  {10, "筑基一阶"},
               {18, "筑基九阶"}, {50, "分神五阶"}, {99, "仙人九阶"}, {100, "仙人九阶"}};
  for (const auto& c : cases)
    EXPECT_EQ(progression::fun_获取对应等级文本(c.level), c.title) << c.level;
}

}  // namespace
