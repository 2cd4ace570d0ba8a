// The game on the screens phones have: landscape from 4:3 to 21:9, where every control
// must stay inside the window and answer a tap, and a portrait window, which says to turn
// the phone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progression/玩家.h"
#include "support/GameHarness.h"
#include "support/PlacedRecord.h"
#include "ui/UIManager.h"
#include "ui/bindings/ui_DingBu.h"
#include "ui/bindings/ui_Game.h"

namespace {

struct PhoneScreen {
  const char* name;
  int width, height;
};

void PrintTo(const PhoneScreen& screen, std::ostream* out) {
  *out << screen.name;
}

// Closes every window the taps opened, top first, as a player's back key does.
void closeWindows(testing_support::GameHarness& game) {
  for (int i = 0; i < 10 && !game.windows().empty(); ++i) {
    game.pressEscape();
    game.advance(0.5);
  }
  ASSERT_TRUE(game.windows().empty()) << game.windows().dump();
}

class ScreenShapes : public testing::TestWithParam<PhoneScreen> {};

TEST_P(ScreenShapes, EveryButtonOfTheMainScreenIsInReachAndOpensItsWindow) {
  const PhoneScreen screen = GetParam();
  testing_support::GameHarness game;
  game.driver().size(screen.width, screen.height);
  // Far enough on that every feature is open.
  testing_support::editRecord(progression::玩家::GetInstance(),
                              [&](auto& record) { record.等级 = 50; });
  game.advance(0.5);
  const struct {
    const char* button;
    const char* window;
  } cases[] = {
      {"ui_Game.f_ui_顶部.f_btn_商城", "窗口_商城"},
      {"ui_Game.f_ui_顶部.f_btn_设置", "窗口_设置"},
      {"ui_Game.f_ui_底部.f_btn_突破", "窗口_突破"},
      {"ui_Game.f_ui_底部.f_btn_洞府", "窗口_洞府"},
      {"ui_Game.f_ui_底部.f_btn_历练", "窗口_历练"},
      {"ui_Game.f_ui_底部.f_btn_除魔", "窗口_除魔"},
      {"ui_Game.f_ui_底部.f_btn_聚灵阵", "窗口_聚灵阵"},
      {"ui_Game.f_ui_玩家.f_特殊栏.f_套装", "窗口_套装"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    game.click(c.button);
    game.advance(0.5);
    EXPECT_EQ(game.windows(), (nlohmann::ordered_json{c.window}));
    closeWindows(game);
  }
}

INSTANTIATE_TEST_SUITE_P(Landscape, ScreenShapes,
                         testing::Values(PhoneScreen{"4x3", 1440, 1080},
                                         PhoneScreen{"16x9", 1280, 720},
                                         PhoneScreen{"19_5x9", 2340, 1080},
                                         PhoneScreen{"20x9", 1600, 720},
                                         PhoneScreen{"21x9", 2520, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenShapes, AClickOutsideTheWindowOrUnderTheTurnNoticeIsRefusedNamingWhy) {
  testing_support::GameHarness game;
  game.driver().size(1600, 720);
  game.advance(0.5);
  std::string error;
  ui::Node& settings =
      *gameui::UIManager::Instance().GetPanel<Main::ui_Game>()->f_ui_顶部->f_btn_设置;
  const ui::Point home = settings.position();
  // A control moved beyond the design area's right edge, past the window's.
  settings.setXY(home.x + 400, home.y);
  EXPECT_FALSE(game.driver().click("ui_Game.f_ui_顶部.f_btn_设置", error));
  EXPECT_NE(error.find("outside the 1600 x 720 window"), std::string::npos) << error;
  EXPECT_TRUE(game.windows().empty()) << "nothing was tapped";
  settings.setXY(home.x, home.y);

  game.driver().size(720, 1600);
  game.advance(0.1);
  EXPECT_FALSE(game.driver().click("ui_Game.f_ui_顶部.f_btn_设置", error));
  EXPECT_NE(error.find("is covered at its centre"), std::string::npos) << error;
  EXPECT_NE(error.find("提示_横屏"), std::string::npos) << error;
  EXPECT_TRUE(game.windows().empty());

  game.driver().size(1600, 720);
  game.click("ui_Game.f_ui_顶部.f_btn_设置");
  EXPECT_EQ(game.windows(), (nlohmann::ordered_json{"窗口_设置"})) << "turned, the game answers";
}

// The main screen and two windows as a player sees them at the common shapes; the
// references are looked at by eye when they change (scripts/update-references).
TEST(ScreenShapes, TheMainScreenAndItsWindowsMatchTheirReferencesAtEachShape) {
  const PhoneScreen screens[] = {{"16x9", 1280, 720}, {"20x9", 1600, 720}, {"4x3", 960, 720}};
  for (const PhoneScreen& screen : screens) {
    SCOPED_TRACE(screen.name);
    testing_support::GameHarness game;
    game.driver().size(screen.width, screen.height);
    game.advance(1);
    game.screenshot(std::string("shape-") + screen.name + "-main.png");
    game.click("ui_Game.f_ui_顶部.f_btn_设置");
    game.advance(1);
    game.screenshot(std::string("shape-") + screen.name + "-settings.png");
    game.click("窗口_设置.f_frame.f_btn_统计");
    game.advance(1);
    game.screenshot(std::string("shape-") + screen.name + "-statistics.png");
  }
}

}  // namespace
