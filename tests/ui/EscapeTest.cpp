// The Escape key (a phone's back key) in play: it closes a window as its close button
// would, and never a window that keeps itself open while something runs or waits.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "ads/AdsFixture.h"
#include "combat/窗口_除妖奖励.h"
#include "combat/窗口_除魔.h"
#include "combat/装备.h"
#include "combat/除妖.h"
#include "items/抽奖.h"
#include "items/窗口_商城.h"
#include "items/窗口_抽奖.h"
#include "platform/ui/Root.h"
#include "progression/玩家.h"
#include "progression/窗口_突破.h"
#include "progression/货币.h"
#include "support/PlacedRecord.h"
#include "ui/UIManager.h"
#include "ui/bindings/Window_ChouJiang.h"
#include "ui/bindings/Window_ChuMo.h"
#include "ui/bindings/Window_TuPo.h"

namespace {

using progression::货币类型;

// The whole game with its ad network; the slaying loop is held still so that no drop
// window comes up on its own.
class EscapeTest : public ads_testing::AdsFixture {
 public:
  using AdsFixture::overlay;
  using AdsFixture::request;
  using AdsFixture::settle;

  EscapeTest() {
    testing_support::editRecord(combat::除妖::GetInstance(),
                                [&](combat::Data_除妖数据& record) { record.是否在除妖 = true; });
    game_.advance(3);
  }

  template <class Window>
  Window* show() {
    auto* window = gameui::UIManager::Instance().ShowWindow<Window>(false);
    game_.advance(0.4);  // past "show"
    return window;
  }
  void tap(ui::Node* node) { ASSERT_TRUE(ui::Root::current().click(*node)) << node->name(); }
  void give(货币类型 type, double amount) {
    progression::货币::GetInstance().fun_增减货币(type, amount);
  }
  bool showing(const ui::Window* window) {
    for (ui::Window* shown : ui::Root::current().windows())
      if (shown == window) return true;
    return false;
  }

  // Held by the fixture and not by the lambda that passes it on, so it still exists when Escape is
  // pressed after that lambda has returned.
  Outcome watched;
};

TEST_F(EscapeTest, EscapeClosesOnlyWhatItsCloseButtonWouldClose) {
  const struct {
    const char* name;
    std::function<ui::Window*(EscapeTest&)> open;
    bool closes;
  } cases[] = {
      {"the shop", [](EscapeTest& t) -> ui::Window* { return t.show<items::窗口_商城>(); }, true},
      {"the drop window with its piece",
       [](EscapeTest& t) -> ui::Window* {
         auto* drop = t.show<combat::窗口_除妖奖励>();
         drop->fun_初始化(combat::装备::GetInstance().fun_随机获取一把装备(1), std::nullopt);
         return drop;
       },
       false},
      {"a running duel",
       [](EscapeTest& t) -> ui::Window* {
         t.give(货币类型::灵石, 1000);
         auto* duel = t.show<combat::窗口_除魔>();
         t.tap(duel->_Window_ChuMo->f_btn_除魔);
         return duel;
       },
       false},
      {"a breakthrough run",
       [](EscapeTest& t) -> ui::Window* {
         testing_support::editRecord(progression::玩家::GetInstance(), [](auto& record) {
           record.经验值 = record.下一等级经验值.Value();
           record.是否需要突破 = true;
         });
         auto* run = t.show<progression::窗口_突破>();
         t.tap(run->_uiTuPo->f_btn_突破);
         return run;
       },
       false},
      {"a draw in progress",
       [](EscapeTest& t) -> ui::Window* {
         t.give(货币类型::能量, 100);
         auto* lottery = t.show<items::窗口_抽奖>();
         t.tap(lottery->_Window_ChouJiang->f_btn_开奖);
         return lottery;
       },
       false},
      {"the video overlay",
       [](EscapeTest& t) -> ui::Window* {
         t.request(ads::广告类型::灵石, t.watched);
         t.settle();
         return t.overlay();
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game_.restart();
    settle();
    testing_support::editRecord(combat::除妖::GetInstance(),
                                [&](combat::Data_除妖数据& record) { record.是否在除妖 = true; });
    game_.advance(0.1);
    ui::Window* window = c.open(*this);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(ui::Root::current().topWindow(), window);
    game_.pressEscape();
    game_.advance(0.5);  // past any close animation
    EXPECT_EQ(showing(window), !c.closes);
  }
}

}  // namespace
