// Builds items of the real package "Main" and checks what the toolkit makes of them.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Loader.h"
#include "platform/ui/ManualUi.h"
#include "platform/ui/MovieClip.h"
#include "platform/ui/Text.h"

namespace {

// Each test loads the package afresh into its own root, so controller pages and selections changed
// by one test cannot reach another.
struct Fixture {
  testing_ui::ManualUi ui;
  Fixture() { ui.root.packages().load("ui/Main"); }
  // Gives null when the item is not a component as well as when nothing was built, since the cast
  // covers both.
  std::shared_ptr<ui::Component> make(const std::string& item) {
    return std::dynamic_pointer_cast<ui::Component>(ui.root.packages().create("Main", item));
  }
};

TEST(PackageBuild, ControllerPagesSwitchChildrenVisibilityAndLooks) {
  Fixture f;
  auto row = f.make("历练item");
  ASSERT_TRUE(row);
  ui::Controller* c1 = row->controller("c1");
  ASSERT_NE(c1, nullptr);
  ui::Node* once = row->child("btn_历练一次");
  ui::Node* collect = row->child("btn_普通领取");
  // A new row starts on page 0, where one button shows and the other is hidden. Choosing page 1 by
  // index swaps them, and choosing a page by name swaps them back.
  EXPECT_TRUE(once->isVisible());
  EXPECT_FALSE(collect->isVisible());
  c1->setSelectedIndex(1);
  EXPECT_FALSE(once->isVisible());
  EXPECT_TRUE(collect->isVisible());
  c1->setSelectedPage("历练");
  EXPECT_TRUE(once->isVisible());

  auto button = f.make("Button_text_普通");
  auto* background = button->child("n0")->as<ui::Image>();
  // Read before any page change, so the test can check the return to the original look without
  // naming that picture.
  const std::string plain = background->image();
  button->controller("c1")->setSelectedPage("金");
  EXPECT_EQ(background->image(), "按钮_金色");
  button->controller("c1")->setSelectedIndex(0);
  EXPECT_EQ(background->image(), plain) << "a page without overrides shows the child's own look";
}

TEST(PackageBuild, TabButtonsSwitchTheirControllerAndShowItsPage) {
  Fixture f;
  auto shop = f.make("Window_商城");
  f.ui.root.addChild(shop);
  ui::Controller* tabs = shop->controller("c1");
  auto* special = shop->child("n3")->as<ui::Button>();
  auto* normal = shop->child("n4")->as<ui::Button>();
  EXPECT_TRUE(special->selected());
  EXPECT_TRUE(shop->child("list_特殊商城")->isVisible());
  EXPECT_FALSE(shop->child("list_普通商城")->isVisible());
  // The click goes in through the tab and comes out at the controller, the other tab and the
  // lists; setting the index further down checks the opposite direction.
  f.ui.root.click(*normal);
  EXPECT_EQ(tabs->selectedIndex(), 1);
  EXPECT_TRUE(normal->selected());
  EXPECT_FALSE(special->selected());
  EXPECT_TRUE(shop->child("list_普通商城")->isVisible());
  tabs->setSelectedIndex(0);
  EXPECT_TRUE(special->selected()) << "a page set by code shows on the tabs too";
  EXPECT_FALSE(normal->selected());
}

TEST(PackageBuild, ButtonTitleAndIconReachTheirChildren) {
  Fixture f;
  auto button = std::dynamic_pointer_cast<ui::Button>(f.make("btn_icon_text"));
  button->setTitle("商城");
  button->setIcon("ui://Main/商城");
  EXPECT_EQ(button->child("title")->text(), "商城");
  // A file that is not empty shows the icon address was resolved, not merely stored.
  EXPECT_FALSE(button->child("icon")->as<ui::Loader>()->file().empty());
  auto bar = f.make("ui_底部");
  EXPECT_EQ(bar->child("btn_突破")->text(), "突破") << "instance looks set the title";
}

TEST(PackageBuild, LoaderResolvesPackageUrlsIdsAndResourcePaths) {
  Fixture f;
  // The loader has no parent here, so the package addresses must resolve without it being on
  // stage.
  ui::Loader loader;
  loader.setUrl("ui://Main/凡阶");
  EXPECT_EQ(loader.file().filename(), "凡阶.svg");
  // The part after the slashes is the package id followed directly by the item's id, with no
  // separator: xhsma3ve and then yrvui.
  loader.setUrl("ui://xhsma3veyrvui");
  EXPECT_EQ(loader.file().filename(), "灵石.svg");
  loader.setUrl("ui://xhsma3veyrvud");
  EXPECT_EQ(loader.file().filename(), "能量.svg");
  loader.setUrl("Res/物品/灵草");
  EXPECT_EQ(loader.file().filename(), "灵草.svg");
  loader.setUrl("Res/物品/不存在的东西");
  EXPECT_TRUE(loader.file().empty()) << "a missing picture leaves the loader empty";
  // The address is kept even though it found no file, so the loader still tells what was asked
  // for.
  EXPECT_EQ(loader.url(), "Res/物品/不存在的东西");
}

TEST(PackageBuild, MovieClipAdvancesFramesWhilePlaying) {
  Fixture f;
  auto panel = f.make("ui_除妖");
  f.ui.root.addChild(panel);
  auto* clip = panel->child("特效_攻击")->as<ui::MovieClip>();
  // With a single frame the clip could never show a different one, and the check on change below
  // would fail for the wrong reason.
  ASSERT_GT(clip->frameCount(), 1);
  const int start = clip->frame();
  // One and a half intervals aims between the first frame change and the second, so even a
  // two-frame clip has not come round to its start.
  f.ui.run(clip->interval() * 1.5);
  EXPECT_NE(clip->frame(), start);
  EXPECT_FALSE(clip->frameFile().empty());
  clip->setPlaying(false);
  const int stopped = clip->frame();
  f.ui.run(1);
  EXPECT_EQ(clip->frame(), stopped);
}

TEST(PackageBuild, EveryItemBuildsAndEveryShellHasItsFrameAndAnimations) {
  Fixture f;
  const ui::Package* main = f.ui.root.packages().package("Main");
  ASSERT_NE(main, nullptr);
  int shells = 0;
  for (const auto& [name, item] : main->items) {
    auto node = f.ui.root.packages().create("Main", name);
    // Stops the test at the first item that was not built, because the next lines dereference the
    // node.
    ASSERT_TRUE(node) << name;
    EXPECT_EQ(node->size(), item.size) << name;
    auto* component = dynamic_cast<ui::Component*>(node.get());
    // A shell is recognised by a child named "frame"; other items are done after the size check.
    if (!component || !component->child("frame")) continue;
    ++shells;
    EXPECT_EQ(component->numChildren(), 1) << name << ": a shell holds its frame only";
    EXPECT_NE(component->transition("show"), nullptr) << name;
    EXPECT_NE(component->transition("hide"), nullptr) << name;
    EXPECT_NE(component->child("frame")->as<ui::Label>(), nullptr) << name;
  }
  // The exact count keeps the loop honest: if the frame child were renamed, its shell would be
  // skipped and the checks above would pass without looking at it.
  EXPECT_EQ(shells, 22);  // the game's 21 windows and the chance-pool debug view
}

}  // namespace
