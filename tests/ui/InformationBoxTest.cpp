#include "ui/InformationBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/ManualUi.h"
#include "platform/ui/Package.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Window.h"
#include "support/GameHarness.h"
#include "ui/InformationBoxPlacement.h"
#include "ui/InformationBoxWindow.h"
#include "ui/UIManager.h"

namespace {

// Each test, or each pass of a loop, builds a fresh one, so no box or dim is carried over from the
// case before.
struct BoxFixture {
  testing_ui::ManualUi ui;
  // Long enough for the box's "show" or "hide".
  void settle() { ui.run(0.6); }
  // A null node gives false instead of a crash, so an asserted click also proves that the button
  // exists.
  bool click(ui::Node* node) { return node && ui.root.click(*node); }
};

std::weak_ptr<ui::Node> watch(gameui::InformationBoxWindow* box) {
  return box->weak_from_this();
}

TEST(InformationBox, ShowsANewUnregisteredBoxWithTheText) {
  BoxFixture f;
  auto* box = gameui::InformationBox::Show("灵石不足，前往商店购买灵石");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isShowing());
  EXPECT_EQ(box->_uiXinXiKuang, box->content());
  EXPECT_EQ(box->frame()->f_text_conter->plainText(), "灵石不足，前往商店购买灵石");
  EXPECT_EQ(gameui::UIManager::Instance().GetWindow<gameui::InformationBoxWindow>(), nullptr);
}

TEST(InformationBox, EachButtonRunsItsOwnActionOnceAndTheBoxIsDestroyedAfterClosing) {
  const struct {
    const char* button;
    int confirms, cancels;
  } cases[] = {{"确定", 1, 0}, {"取消", 0, 1}, {"closeButton", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    BoxFixture f;
    int confirms = 0, cancels = 0;
    auto* box = gameui::InformationBox::Show(
        "确定出售？", [&] { ++confirms; }, [&] { ++cancels; });
    const auto alive = watch(box);
    f.settle();
    auto* frame = box->frame();
    ui::Node* button = std::string(c.button) == "确定"   ? frame->f_btn_确定
                       : std::string(c.button) == "取消" ? frame->f_btn_取消
                                                         : frame->f_closeButton;
    ASSERT_TRUE(f.click(button));
    f.ui.run(0.05);
    EXPECT_TRUE(box->isShowing()) << "the close animation plays first";
    // Taps during the close animation answer nothing more.
    f.click(frame->f_btn_确定);
    f.click(frame->f_btn_取消);
    EXPECT_EQ(confirms, c.confirms);
    EXPECT_EQ(cancels, c.cancels);
    f.settle();
    EXPECT_TRUE(alive.expired()) << "a message box is never reused";
    EXPECT_TRUE(f.ui.root.windows().empty());
  }
}

TEST(InformationBox, ABoxWithoutActionsClosesOnEitherButton) {
  for (const bool confirm : {true, false}) {
    BoxFixture f;
    auto* box = gameui::InformationBox::Show("提示");
    const auto alive = watch(box);
    f.settle();
    ASSERT_TRUE(f.click(confirm ? box->frame()->f_btn_确定 : box->frame()->f_btn_取消));
    f.settle();
    EXPECT_TRUE(alive.expired()) << (confirm ? "确定" : "取消");
  }
}

TEST(InformationBox, TheActionRunsWhileTheBoxIsStillShownAndBeforeItStartsClosing) {
  BoxFixture f;
  gameui::InformationBoxWindow* first = nullptr;
  gameui::InformationBoxWindow* opened = nullptr;
  bool shownDuringAction = false, closingDuringAction = true;
  first = gameui::InformationBox::Show("灵石不足，前往商店购买灵石", [&] {
    shownDuringAction = first->isShowing();
    closingDuringAction = first->closing();
    opened = gameui::InformationBox::Show("商城");
  });
  const auto firstAlive = watch(first);
  f.settle();
  ASSERT_TRUE(f.click(first->frame()->f_btn_确定));
  EXPECT_TRUE(shownDuringAction);
  EXPECT_FALSE(closingDuringAction);
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(first->closing());
  EXPECT_EQ(f.ui.root.topWindow(), opened) << "the window the action opened is on top";
  f.settle();
  EXPECT_TRUE(firstAlive.expired());
  EXPECT_TRUE(opened->isShowing()) << "closing the first box leaves the one it opened";
}

TEST(InformationBox, TwoBoxesAreBothShownTheSecondOnTopAndEachClosesAlone) {
  BoxFixture f;
  int firstConfirms = 0, secondConfirms = 0;
  auto* first = gameui::InformationBox::Show("第一条", [&] { ++firstConfirms; });
  auto* second = gameui::InformationBox::Show("第二条", [&] { ++secondConfirms; });
  ASSERT_NE(first, second);
  const auto firstAlive = watch(first);
  const auto secondAlive = watch(second);
  f.settle();
  EXPECT_TRUE(first->isShowing());
  EXPECT_EQ(f.ui.root.topWindow(), second);
  EXPECT_EQ(f.ui.root.windows().size(), 2u);

  ASSERT_TRUE(f.click(second->frame()->f_btn_确定));
  f.settle();
  EXPECT_TRUE(secondAlive.expired());
  EXPECT_EQ(secondConfirms, 1);
  EXPECT_EQ(firstConfirms, 0);
  ASSERT_FALSE(firstAlive.expired());
  EXPECT_EQ(f.ui.root.topWindow(), first);

  ASSERT_TRUE(f.click(first->frame()->f_btn_确定));
  f.settle();
  EXPECT_TRUE(firstAlive.expired());
  EXPECT_EQ(firstConfirms, 1);
}

TEST(InformationBox, TheDriverPathAddressesTheTopBox) {
  testing_support::GameHarness game;
  game.advance(0.1);
  int firstConfirms = 0, secondConfirms = 0;
  gameui::InformationBox::Show("第一条", [&] { ++firstConfirms; });
  gameui::InformationBox::Show("第二条", [&] { ++secondConfirms; });
  game.advance(0.5);
  EXPECT_EQ(game.text("InformationBoxWindow.f_text_conter"), "第二条");
  game.click("InformationBoxWindow.f_btn_确定");
  game.advance(0.5);
  EXPECT_EQ(secondConfirms, 1);
  EXPECT_EQ(game.text("InformationBoxWindow.f_text_conter"), "第一条");
  game.click("InformationBoxWindow.f_btn_取消");
  game.advance(0.5);
  EXPECT_EQ(firstConfirms, 0);
  for (const auto& name : game.windows())
    EXPECT_NE(name, "InformationBoxWindow") << "both boxes have closed";
}

// How strongly the screen under the top window is dimmed (0 when nothing dims it).
float dimUnderTheTop(const ui::Root& root) {
  const ui::Node* layer = root.modalLayer();
  return layer ? layer->alpha() : 0;
}

TEST(InformationBox, TheDimBehindItFadesInAndOutWithTheBox) {
  BoxFixture f;
  auto* box = gameui::InformationBox::Show("确定出售？");
  EXPECT_LT(dimUnderTheTop(f.ui.root), 0.05f) << "the box has only begun to come";
  f.ui.run(0.05);
  const float coming = dimUnderTheTop(f.ui.root);
  EXPECT_GT(coming, 0.05f);
  EXPECT_LT(coming, 0.95f);
  f.settle();
  EXPECT_FLOAT_EQ(dimUnderTheTop(f.ui.root), 1) << "the box has come: the whole dim";
  ASSERT_TRUE(f.click(box->frame()->f_closeButton));
  f.ui.run(0.1);
  const float going = dimUnderTheTop(f.ui.root);
  EXPECT_GT(going, 0.05f);
  EXPECT_LT(going, 0.95f);
  f.settle();
  EXPECT_EQ(f.ui.root.modalLayer(), nullptr);
}

// Where a button stands when no animation moves it: its position summed up to the root.
ui::Rect restingRect(const ui::Node& node) {
  // Starts at zero because the loop adds the node's own position first and then each parent's. A
  // button at (10, 5) in a frame at (100, 50) gives (110, 55). Scale is not taken into account.
  ui::Rect rect{0, 0, node.width(), node.height()};
  for (const ui::Node* n = &node; n; n = n->parent()) {
    rect.x += n->x();
    rect.y += n->y();
  }
  return rect;
}

ui::Rect grown(ui::Rect rect, float by) {
  // Moves the corner out and widens by twice the amount, so the centre stays put: {10, 10, 20, 20}
  // grown by 5 is {5, 5, 30, 30}.
  return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by};
}

bool inside(const ui::Rect& inner, const ui::Rect& outer) {
  // Shared edges count as inside.
  return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
         inner.bottom() <= outer.bottom();
}

// Every window of the package, a message box included, with a message box over it: the
// box's close button must not read as the window's own. It stands apart from it, or the
// box's panel hides the window's button wholly; and the whole box stays on screen.
TEST(InformationBox, OverAnyWindowItsCloseButtonStandsClearOfTheWindowsOwn) {
  BoxFixture f;
  gameui::UIManager::LoadComponent("Main", "ui_信息框");  // loads the package
  const ui::Package* package = f.ui.root.packages().package("Main");
  ASSERT_NE(package, nullptr);
  const float clearance = gameui::InformationBoxPlacement::kClearance;
  int windowsTried = 0;
  for (const auto& [itemName, item] : package->items) {
    auto pane = gameui::UIManager::LoadComponent("Main", itemName);
    auto under = std::make_shared<ui::Window>();
    pane->makeFullScreen();
    under->setContentPane(pane);
    if (!under->frame() || !under->closeButton()) continue;  // not a window shell
    SCOPED_TRACE(itemName);
    ++windowsTried;
    under->show();
    f.settle();
    auto* box = gameui::InformationBox::Show("购买成功，消耗灵石450");
    f.settle();

    const ui::Rect theirs = restingRect(*under->closeButton());
    const ui::Rect ours = restingRect(*box->frame()->f_closeButton);
    const ui::Rect panel = restingRect(*box->frame());
    EXPECT_TRUE(!grown(ours, clearance).intersects(theirs) || inside(theirs, panel))
        << "the box's close button at (" << ours.x << ", " << ours.y << "), the window's at ("
        << theirs.x << ", " << theirs.y << ")";
    const ui::Rect screen{0, 0, f.ui.root.width(), f.ui.root.height()};
    EXPECT_TRUE(inside(grown(panel, 34), screen)) << "the box and its ribbon stay on screen";

    box->hideImmediately();
    under->hideImmediately();
    f.settle();
  }
  EXPECT_GE(windowsTried, 15) << "the package's windows were found";
}

}  // namespace
