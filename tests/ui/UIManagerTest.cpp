#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include "platform/ui/ManualUi.h"
#include "ui/GameWindow.h"
#include "ui/bindings/ui_Game.h"
#include "ui/bindings/ui_SheZhi.h"
#include "ui/bindings/ui_XinXiKuang.h"

namespace {

// A window of the common shape that counts its hooks.
class 窗口_测试 : public gameui::GameWindow<Main::ui_SheZhi> {
 public:
  // The counters tell creation from reopening: a reused window keeps inits at 1 while opens grows
  // with each showing after a close.
  int inits = 0;
  int opens = 0;
  int closeFinishes = 0;

 protected:
  void initWindow() override {
    GameWindow::initWindow();
    ++inits;
  }
  void onOpened() override {
    GameWindow::onOpened();
    ++opens;
  }
  void onCloseAnimationFinished() override { ++closeFinishes; }
};

class 消息框 : public gameui::GameWindow<Main::ui_XinXiKuang> {};

struct WindowsFixture {
  testing_ui::ManualUi ui;
  gameui::UIManager& manager = gameui::UIManager::Instance();
  // Long enough for any "show" or "hide" of the package.
  void settle() { ui.run(0.6); }
};

TEST(UIManagerWindows, OpeningTwiceInARowCreatesOnceAndOnlyBringsToFront) {
  WindowsFixture f;
  auto* first = f.manager.ShowWindow<窗口_测试>(false);
  auto* other = f.manager.ShowWindow<消息框>(false);
  // By now the other window lies on top, so this call has to raise the first one again. Without
  // the window in between, the topWindow() check would pass even if nothing were raised.
  auto* second = f.manager.ShowWindow<窗口_测试>(false);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->inits, 1);
  EXPECT_EQ(first->opens, 1) << "showing a shown window runs no hook";
  EXPECT_EQ(f.ui.root.topWindow(), first);
  EXPECT_NE(other, nullptr);
  EXPECT_EQ(f.manager.GetWindow<窗口_测试>(), first);
}

TEST(UIManagerWindows, OpenCloseOpenRunsInitOnceAndOpenedTwice) {
  WindowsFixture f;
  auto* window = f.manager.ShowWindow<窗口_测试>(false);
  f.settle();
  f.manager.HideWindow<窗口_测试>(false);
  // Hiding without disposal only starts the animation. The window counts as showing until the
  // clock has run past it, which is why the finish counter is still 0 here.
  EXPECT_TRUE(window->isShowing()) << "the close animation plays first";
  EXPECT_EQ(window->closeFinishes, 0);
  f.settle();
  EXPECT_FALSE(window->isShowing());
  EXPECT_EQ(window->closeFinishes, 1);
  EXPECT_EQ(f.manager.ShowWindow<窗口_测试>(false), window);
  EXPECT_EQ(window->inits, 1);
  EXPECT_EQ(window->opens, 2);
  EXPECT_TRUE(window->isShowing());
}

TEST(UIManagerWindows, CloseButtonPlaysHideThenTakesTheWindowOff) {
  WindowsFixture f;
  auto* window = f.manager.ShowWindow<窗口_测试>(false);
  f.settle();
  ASSERT_NE(window->frame(), nullptr);
  ASSERT_NE(window->frame()->f_closeButton, nullptr);
  EXPECT_NE(window->frame()->f_btn_兑换, nullptr) << "the frame is the shell's typed f_frame";
  EXPECT_TRUE(f.ui.root.click(*window->frame()->f_closeButton));
  // 0.1 s is shorter than the hide animation, so this catches the window midway. The settle() that
  // follows brings the total to 0.7 s, enough to finish it.
  f.ui.run(0.1);
  EXPECT_TRUE(window->isShowing());
  f.settle();
  EXPECT_FALSE(window->isShowing());
  EXPECT_EQ(f.manager.GetWindow<窗口_测试>(), window) << "a closed window stays registered";
}

TEST(UIManagerWindows, ThrowawayWindowsAreSeparateAndEachIsDestroyedAfterClosing) {
  WindowsFixture f;
  auto* first = f.manager.ShowWindow<消息框>(true);
  auto* second = f.manager.ShowWindow<消息框>(true);
  ASSERT_NE(first, second);
  EXPECT_EQ(f.ui.root.topWindow(), second) << "the second box is on top";
  EXPECT_EQ(f.manager.GetWindow<消息框>(), nullptr) << "throwaway windows are not registered";
  // Weak pointers are taken while both boxes are alive, because the raw pointers dangle once a box
  // is destroyed and could not be used to ask about it.
  std::weak_ptr<ui::Node> firstAlive = first->weak_from_this();
  std::weak_ptr<ui::Node> secondAlive = second->weak_from_this();
  f.settle();

  f.ui.root.click(*first->frame()->f_closeButton);
  f.settle();
  EXPECT_TRUE(firstAlive.expired());
  EXPECT_FALSE(secondAlive.expired());
  EXPECT_TRUE(second->isShowing());

  // The second box is closed through its own hide() instead of its button, so disposal after
  // closing is shown not to depend on the manager or on a click.
  second->hide();
  f.settle();
  EXPECT_TRUE(secondAlive.expired());
  EXPECT_TRUE(f.ui.root.windows().empty());
}

TEST(UIManagerWindows, ThrowawayLeavesTheRegisteredWindowAlone) {
  WindowsFixture f;
  auto* kept = f.manager.ShowWindow<消息框>(false);
  // The registered box is already open, so a lookup that ignored the throwaway flag would return
  // it again and fail the next check.
  auto* throwaway = f.manager.ShowWindow<消息框>(true);
  EXPECT_NE(kept, throwaway);
  EXPECT_EQ(f.manager.GetWindow<消息框>(), kept);
}

TEST(UIManagerWindows, GetWindowIsNoneUntilRegistered) {
  WindowsFixture f;
  EXPECT_EQ(f.manager.GetWindow<窗口_测试>(), nullptr);
  f.manager.HideWindow<窗口_测试>(false);  // nothing registered: nothing happens
  f.manager.HideWindow<窗口_测试>(true);
  EXPECT_EQ(f.manager.GetWindow<窗口_测试>(), nullptr);
}

namespace other {
// Same simple name as the window above, another type: the registry must not confuse them.
class 窗口_测试 : public gameui::GameWindow<Main::ui_SheZhi> {};
}  // namespace other

TEST(UIManagerWindows, GetWindowOfAnotherTypeUnderTheSameNameIsNone) {
  WindowsFixture f;
  f.manager.ShowWindow<窗口_测试>(false);
  // The type asked for was never shown, yet a window with the same simple class name is
  // registered. A lookup by that name alone would hand back a pointer to the wrong class.
  EXPECT_EQ(f.manager.GetWindow<other::窗口_测试>(), nullptr);
}

TEST(UIManagerWindows, HideWithDisposeDestroysAtOnceAndUnregisters) {
  WindowsFixture f;
  auto* window = f.manager.ShowWindow<窗口_测试>(false);
  std::weak_ptr<ui::Node> alive = window->weak_from_this();
  f.manager.HideWindow<窗口_测试>(true);
  // This reads through the raw pointer, so it must come before the clock runs. After the 0.05 s
  // below the object is gone and only the weak pointer may be asked.
  EXPECT_FALSE(window->isShowing());
  EXPECT_EQ(f.manager.GetWindow<窗口_测试>(), nullptr);
  f.ui.run(0.05);
  EXPECT_TRUE(alive.expired());
}

TEST(UIManagerPanels, ShowPanelBuildsOnceFullScreenAndFollowsTheRoot) {
  WindowsFixture f;
  auto* game = f.manager.ShowPanel<Main::ui_Game>("Main");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(f.manager.ShowPanel<Main::ui_Game>("Main"), game);
  EXPECT_EQ(f.manager.GetPanel<Main::ui_Game>(), game);
  EXPECT_EQ(game->parent(), &f.ui.root);
  f.ui.root.setScreenSize(1280, 800);
  // Compared with the root's height and not with 800, since the root measures in design units,
  // which can differ from screen pixels.
  EXPECT_FLOAT_EQ(game->height(), f.ui.root.height());
  // Hiding with false leaves the panel registered and merely invisible, so the next ShowPanel
  // returns the same object. Hiding with true, further down, removes it from the register.
  f.manager.HidePanel<Main::ui_Game>(false);
  EXPECT_FALSE(game->isVisible());
  EXPECT_EQ(f.manager.ShowPanel<Main::ui_Game>("Main"), game);
  EXPECT_TRUE(game->isVisible());
  f.manager.HidePanel<Main::ui_Game>(true);
  EXPECT_EQ(f.manager.GetPanel<Main::ui_Game>(), nullptr);
}

TEST(UIManagerPanels, ClearDestroysEverythingRegistered) {
  WindowsFixture f;
  f.manager.ShowPanel<Main::ui_Game>("Main");
  f.manager.ShowWindow<窗口_测试>(false);
  f.manager.ClearWindow(false);
  f.manager.ClearPanel(true);
  EXPECT_EQ(f.manager.GetWindow<窗口_测试>(), nullptr);
  EXPECT_EQ(f.manager.GetPanel<Main::ui_Game>(), nullptr);
  // The registers are already empty at this point. The short run gives the root time to let go of
  // the nodes before its children are counted.
  f.ui.run(0.05);
  EXPECT_EQ(f.ui.root.numChildren(), 0);
}

TEST(UIManagerLifetime, EachRootHasItsOwnFreshManager) {
  auto first = std::make_unique<testing_ui::ManualUi>();
  gameui::UIManager::Instance().ShowWindow<窗口_测试>(false);
  first.reset();
  testing_ui::ManualUi second;
  EXPECT_EQ(gameui::UIManager::Instance().GetWindow<窗口_测试>(), nullptr)
      << "a restart starts fresh";
  auto* window = gameui::UIManager::Instance().ShowWindow<窗口_测试>(false);
  EXPECT_EQ(window->inits, 1);
}

}  // namespace
