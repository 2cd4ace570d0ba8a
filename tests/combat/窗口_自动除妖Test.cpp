// The auto-slaying settings window: its toggles edit the slaying record itself.
#include "combat/窗口_自动除妖.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "combat/SlayingFixture.h"
#include "platform/ui/Button.h"
#include "support/PlacedRecord.h"
#include "ui/UIManager.h"
#include "ui/bindings/Window_ZiDongChuYao.h"

namespace {

using combat::窗口_自动除妖;
using combat::自动出售类型;
using combat_testing::SlayingFixture;

class AutoSlayingWindowTest : public SlayingFixture {
 protected:
  窗口_自动除妖& open() {
    auto* window = gameui::UIManager::Instance().ShowWindow<窗口_自动除妖>(false);
    game.advance(0.3);
    return *window;
  }
  void close() {
    game.click("窗口_自动除妖.f_frame.f_closeButton");
    game.advance(0.3);
  }
  Main::Window_ZiDongChuYao& frame() {
    return *gameui::UIManager::Instance().GetWindow<窗口_自动除妖>()->frame();
  }
  bool shown(const std::string& window) {
    const auto windows = game.windows();
    return std::find(windows.begin(), windows.end(), window) != windows.end();
  }
};

TEST_F(AutoSlayingWindowTest, EditsTheSlayingRecordItself) {
  窗口_自动除妖& window = open();
  EXPECT_EQ(window._Data, &slaying().除妖数据()) << "the same record, not a copy";
  game.click("窗口_自动除妖.f_frame.f_btn_天阶");
  game.click("窗口_自动除妖.f_frame.f_btn_战力高于当前装备不出售");
  EXPECT_TRUE(slaying().除妖数据().自动出售类型列表.at(自动出售类型::天阶));
  EXPECT_TRUE(slaying().除妖数据().战力高于当前装备不出售);
  game.click("窗口_自动除妖.f_frame.f_btn_天阶");
  EXPECT_FALSE(slaying().除妖数据().自动出售类型列表.at(自动出售类型::天阶));
  for (const 自动出售类型 quality : framework::enumValues<自动出售类型>())
    EXPECT_FALSE(slaying().除妖数据().自动出售类型列表.at(quality)) << framework::enumName(quality);
}

TEST_F(AutoSlayingWindowTest, EveryQualityHasItsOwnToggle) {
  窗口_自动除妖& window = open();
  for (const 自动出售类型 quality : framework::enumValues<自动出售类型>()) {
    SCOPED_TRACE(framework::enumName(quality));
    game.click("窗口_自动除妖.f_frame.f_btn_" + framework::enumName(quality));
    EXPECT_TRUE(window.fun_品质按钮(quality)->selected());
    EXPECT_TRUE(slaying().除妖数据().自动出售类型列表.at(quality));
    for (const 自动出售类型 other : framework::enumValues<自动出售类型>()) {
      if (other > quality) {
        EXPECT_FALSE(slaying().除妖数据().自动出售类型列表.at(other));
      }
    }
  }
}

TEST_F(AutoSlayingWindowTest, TickingAQualitySellsItsNextForgeWithoutTheDropWindow) {
  open();
  // The quality of the forged piece is rolled, so all of them are ticked to make the sale certain
  // whichever one comes.
  for (const 自动出售类型 quality : framework::enumValues<自动出售类型>())
    game.click("窗口_自动除妖.f_frame.f_btn_" + framework::enumName(quality));
  close();
  setEnergy(5);
  const double stones0 = stones();
  game.click("ui_Game.f_ui_除妖.f_btn_除妖");
  game.advance(0.3);
  EXPECT_FALSE(shown("窗口_除妖奖励"));
  // The price depends on the rolled piece, so the test asks for a gain and not for an amount.
  EXPECT_GT(stones(), stones0);
  ASSERT_EQ(floatingLines().size(), 1u);
  // Searching backwards from position 0 can match at the start alone, so this tests the prefix and
  // leaves the amount after it open.
  EXPECT_EQ(floatingLines()[0].rfind("装备自动出售，获得灵石 ", 0), 0u);
}

TEST_F(AutoSlayingWindowTest, ReopeningShowsTheTogglesAsLastSetAlsoAfterARestart) {
  open();
  game.click("窗口_自动除妖.f_frame.f_btn_黄阶");
  game.click("窗口_自动除妖.f_frame.f_btn_神阶");
  game.click("窗口_自动除妖.f_frame.f_btn_战力高于当前装备不出售");
  close();
  testing_support::editRecord(slaying(), [&](combat::Data_除妖数据& record) {
    record.是否自动除妖 = true;
  });  // not the player's to set; shown as stored
  game.focusLost();
  game.restart();
  game.advance(app::GameSession::kStep);

  窗口_自动除妖& window = open();
  for (const 自动出售类型 quality : framework::enumValues<自动出售类型>()) {
    const bool ticked = quality == 自动出售类型::黄阶 || quality == 自动出售类型::神阶;
    EXPECT_EQ(window.fun_品质按钮(quality)->selected(), ticked) << framework::enumName(quality);
  }
  EXPECT_TRUE(frame().f_btn_战力高于当前装备不出售->selected());
  EXPECT_TRUE(frame().f_btn_自动除妖->selected());
}

TEST_F(AutoSlayingWindowTest, TheAutoSlayingToggleCanNeitherBeSeenNorUsed) {
  open();
  ui::Button& toggle = *frame().f_btn_自动除妖;
  EXPECT_EQ(toggle.alpha(), 0);
  EXPECT_TRUE(toggle.grayed());
  EXPECT_FALSE(toggle.touchable());
  std::string error;
  EXPECT_FALSE(game.driver().click("窗口_自动除妖.f_frame.f_btn_自动除妖", error));
  EXPECT_FALSE(slaying().除妖数据().是否自动除妖);
}

}  // namespace
