#include "ui/弹出提示.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/ManualUi.h"
#include "platform/ui/Text.h"
#include "platform/ui/Transition.h"
#include "support/GameHarness.h"
#include "ui/bindings/ui_DanChuTiShi.h"

namespace {

struct ToastFixture {
  testing_ui::ManualUi ui;
  // Oldest first: the tests rely on index 0 being the toast shown first. The cast leaves out
  // popups of other classes.
  std::vector<Main::ui_DanChuTiShi*> toasts() const {
    std::vector<Main::ui_DanChuTiShi*> found;
    for (ui::Node* popup : ui.root.popups()) {
      if (auto* toast = dynamic_cast<Main::ui_DanChuTiShi*>(popup)) found.push_back(toast);
    }
    return found;
  }
  // The length is read from a live toast, so take it while one is on screen; with none it is 0.
  double animationSeconds() const {
    const auto shown = toasts();
    return shown.empty() ? 0 : shown.front()->f_hide->duration();
  }
};

TEST(弹出提示, EveryCallShowsItsOwnToastAndEachRemovesItselfAfterItsAnimation) {
  ToastFixture f;
  gameui::弹出提示::fun_弹出提示("灵石不足");
  f.ui.run(0.5);
  gameui::弹出提示::fun_弹出提示("能量不足");
  auto shown = f.toasts();
  ASSERT_EQ(shown.size(), 2u) << "several toasts can be on screen at once";
  EXPECT_EQ(shown[0]->f_text_info->text(), "灵石不足");
  EXPECT_EQ(shown[1]->f_text_info->text(), "能量不足");
  EXPECT_TRUE(shown[0]->f_hide->playing());
  const std::weak_ptr<ui::Node> first = shown[0]->weak_from_this();
  const std::weak_ptr<ui::Node> second = shown[1]->weak_from_this();
  const double animation = f.animationSeconds();
  ASSERT_GT(animation, 0.5) << "the toast stays long enough to be read";

  f.ui.run(animation - 0.5 + 0.1);
  EXPECT_TRUE(first.expired()) << "the first toast is gone once its animation ended";
  ASSERT_EQ(f.toasts().size(), 1u);
  EXPECT_EQ(f.toasts()[0]->f_text_info->text(), "能量不足");

  f.ui.run(0.5);
  EXPECT_TRUE(second.expired());
  EXPECT_TRUE(f.ui.root.popups().empty());
}

TEST(弹出提示, TheToastAppearsAtTheLastTouchAndStaysOnScreen) {
  const struct { float x, y; } touches[] = {{960, 540}, {1910, 20}, {5, 1075}};
  for (const auto& touch : touches) {
    SCOPED_TRACE(std::to_string(touch.x) + "," + std::to_string(touch.y));
    ToastFixture f;
    f.ui.root.tap(touch.x, touch.y);
    gameui::弹出提示::fun_弹出提示("突破成功");
    ASSERT_EQ(f.toasts().size(), 1u);
    // Where the popup was placed, before its pop-in scale.
    const Main::ui_DanChuTiShi& toast = *f.toasts()[0];
    const ui::Rect rect{toast.x(), toast.y(), toast.width(), toast.height()};
    EXPECT_GE(rect.x, 0);
    EXPECT_GE(rect.y, 0);
    EXPECT_LE(rect.right(), f.ui.root.width());
    EXPECT_LE(rect.bottom(), f.ui.root.height());
    // Centred on the touch wherever the screen leaves room.
    const float centreX = std::clamp(touch.x, rect.width / 2, f.ui.root.width() - rect.width / 2);
    EXPECT_NEAR(rect.x + rect.width / 2, centreX, 0.5);
  }
}

// Stacking is judged by layout rectangles, as boxes still scaled down could hide an overlap.
ui::Rect placed(const Main::ui_DanChuTiShi& toast) {
  return {toast.x(), toast.y(), toast.width(), toast.height()};
}

TEST(弹出提示, ToastsStackClearOfTheTappedPointAndEachOtherAndShowFromTheFirstFrame) {
  // The middle, the top edge (no room above the finger) and a bottom corner.
  const struct { float x, y; } touches[] = {{960, 540}, {960, 30}, {1900, 1060}};
  for (const auto& touch : touches) {
    SCOPED_TRACE(std::to_string(touch.x) + "," + std::to_string(touch.y));
    ToastFixture f;
    f.ui.root.tap(touch.x, touch.y);
    for (const char* text : {"灵石不足", "能量不足", "突破成功"})
      gameui::弹出提示::fun_弹出提示(text);
    f.ui.run(1.0 / 60);
    const auto shown = f.toasts();
    ASSERT_EQ(shown.size(), 3u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const ui::Rect rect = placed(*shown[i]);
      EXPECT_FALSE(rect.contains({touch.x, touch.y})) << i << " covers the tapped button";
      EXPECT_GE(rect.y, 0);
      EXPECT_LE(rect.bottom(), f.ui.root.height());
      EXPECT_GT(shown[i]->alpha(), 0.5F) << i << " is invisible on its first frame";
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_FALSE(rect.intersects(placed(*shown[j]))) << i << " lies on " << j;
    }
  }
}

void describe(const ui::Node& node, std::string& into) {
  into += node.name() + " " + std::to_string(node.x()) + "," + std::to_string(node.y()) + " " +
          std::to_string(node.width()) + "x" + std::to_string(node.height()) + " a" +
          std::to_string(node.alpha()) + " s" + std::to_string(node.scaleX()) + "," +
          std::to_string(node.scaleY()) + (node.isVisible() ? "" : " hidden") + " '" + node.text() +
          "'\n";
  if (const auto* component = dynamic_cast<const ui::Component*>(&node)) {
    for (const auto& child : component->children())
      describe(*child, into);
  }
}

// Toasts shown over some seconds, the screen unseen or seen all along; what a look then
// sees of every toast.
std::string toastsAtALook(bool unseen, const std::vector<std::pair<double, std::string>>& shows,
                          double lookAfter) {
  ToastFixture f;
  f.ui.root.setUnseen(unseen);
  float touchX = 300;
  for (const auto& [wait, text] : shows) {
    f.ui.run(wait);
    f.ui.root.tap(touchX, 540);
    touchX += 250;
    gameui::弹出提示::fun_弹出提示(text);
  }
  f.ui.run(lookAfter);
  f.ui.root.setUnseen(false);
  std::string seen;
  for (const auto* toast : f.toasts())
    describe(*toast, seen);
  return seen;
}

TEST(弹出提示, ToastsShownUnseenLookAtALookAsTheyDoSeenAllAlong) {
  // Ended toasts may serve again while unseen: each case reuses one or more.
  const struct {
    const char* name;
    std::vector<std::pair<double, std::string>> shows;
    double lookAfter;
  } cases[] = {
      {"one after another ended, looked at as it pops in",
       {{0, "灵石不足"}, {2.5, "能量不足"}},
       0.1},
      {"looked at as it rises and fades", {{0, "灵石不足"}, {2.5, "突破成功，境界提升"}}, 1.7},
      {"two ended, two over each other",
       {{0, "灵石不足"}, {0.3, "能量不足"}, {2.5, "已经购买"}, {0.2, ""}, {0.1, "突破成功"}},
       1.45},
      {"an ended toast, looked at once ended too", {{0, "灵石不足"}, {2.5, "能量不足"}}, 2.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string seenAllAlong = toastsAtALook(false, c.shows, c.lookAfter);
    EXPECT_EQ(toastsAtALook(true, c.shows, c.lookAfter), seenAllAlong);
  }
}

TEST(弹出提示, AnEmptyTextStillShowsAToast) {
  ToastFixture f;
  gameui::弹出提示::fun_弹出提示("");
  EXPECT_EQ(f.toasts().size(), 1u);
}

TEST(弹出提示, TheDriverPathFindsTheNewestToast) {
  testing_support::GameHarness game;
  game.advance(0.1);
  gameui::弹出提示::fun_弹出提示("第一条");
  gameui::弹出提示::fun_弹出提示("第二条");
  EXPECT_EQ(game.text("toast.f_text_info"), "第二条");
  game.advance(3);
  std::string error;
  EXPECT_FALSE(game.driver().dump("toast", error).has_value()) << "the toasts have gone";
  EXPECT_EQ(error, "no toast is showing");
}

}  // namespace
