#include "platform/ui/Root.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Button.h"
#include "platform/ui/ManualUi.h"
#include "platform/ui/ObjectFactory.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Window.h"

namespace {

// Makes a button that has no parent yet. The default 200 by 100 size is what the tap coordinates
// in the tests are worked out from.
std::shared_ptr<ui::Button> button(float x, float y, float w = 200, float h = 100) {
  auto b = std::make_shared<ui::Button>();
  b->setXY(x, y);
  b->setSize(w, h);
  return b;
}

TEST(RootInput, TapReachesTheTopmostNodeAndBubblesToItsParents) {
  testing_ui::ManualUi ui;
  auto panel = std::make_shared<ui::Component>();
  panel->setSize(1920, 1080);
  auto under = button(100, 100);
  auto over = button(150, 150);
  panel->addChild(under);
  panel->addChild(over);
  ui.root.addChild(panel);
  std::vector<std::string> order;
  under->onClick.set([&] { order.push_back("under"); });
  over->onClick.set([&] { order.push_back("over"); });
  panel->onClick.set([&] { order.push_back("panel"); });
  // The buttons cover (100,100)-(300,200) and (150,150)-(350,250). This point lies in both, and
  // the child added later wins; (110,110) lies in the first alone. Siblings under the hit node get
  // nothing, but the parent does.
  ui.root.tap(160, 160);
  EXPECT_EQ(order, (std::vector<std::string>{"over", "panel"}));
  order.clear();
  ui.root.tap(110, 110);
  EXPECT_EQ(order, (std::vector<std::string>{"under", "panel"}));
}

TEST(RootInput, GreyStillTapsUntouchableAndHiddenDoNot) {
  testing_ui::ManualUi ui;
  auto b = button(0, 0);
  ui.root.addChild(b);
  int clicks = 0;
  b->onClick.set([&] { ++clicks; });
  b->setGrayed(true);
  ui.root.tap(50, 50);
  EXPECT_EQ(clicks, 1) << "a greyed button still reacts; the game gates in its handler";
  EXPECT_TRUE(ui.root.click(*b));
  EXPECT_EQ(clicks, 2);
  // Unlike greying, disabling blocks both ways in: the tap is dropped and click() returns false.
  // The same holds for a hidden button, so the count stays at 2 through four attempts.
  b->setEnabled(false);
  ui.root.tap(50, 50);
  EXPECT_FALSE(ui.root.click(*b));
  b->setEnabled(true);
  b->setVisible(false);
  ui.root.tap(50, 50);
  EXPECT_FALSE(ui.root.click(*b));
  EXPECT_EQ(clicks, 2);
}

TEST(RootInput, HandlersSetReplaceAndAddAppend) {
  testing_ui::ManualUi ui;
  auto b = button(0, 0);
  ui.root.addChild(b);
  std::vector<int> calls;
  b->onClick.add([&] { calls.push_back(1); });
  b->onClick.add([&] { calls.push_back(2); });
  ui.root.click(*b);
  // set() drops both handlers added above, so the second click adds just a 3 to the 1 and 2 of the
  // first click.
  b->onClick.set([&] { calls.push_back(3); });
  ui.root.click(*b);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
}

TEST(RootInput, CheckButtonTogglesBeforeItsHandlersRun) {
  testing_ui::ManualUi ui;
  auto toggle = button(0, 0);
  toggle->setMode(ui::ButtonMode::Check);
  ui.root.addChild(toggle);
  std::vector<bool> seen;
  // The handler reads the state during the click, so it would record false, true if the toggle
  // came after the handlers.
  toggle->onClick.set([&] { seen.push_back(toggle->selected()); });
  ui.root.click(*toggle);
  ui.root.click(*toggle);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(RootInput, ClickSoundPlaysOnlyWhileSoundIsOn) {
  testing_ui::ManualUi ui;
  auto b = button(0, 0);
  ui.root.addChild(b);
  int sounds = 0;
  ui.root.setClickSoundHook([&] { ++sounds; });
  ui.root.click(*b);
  // The hook stays installed; the switch alone silences the second click.
  ui.root.setSoundEnabled(false);
  ui.root.click(*b);
  EXPECT_EQ(sounds, 1);
}

TEST(RootPopups, PopupOpensAtTheLastTouchKeptOnScreenAndClosesOnATouchOutside) {
  testing_ui::ManualUi ui;
  auto panel = button(0, 0, 1920, 1080);
  ui.root.addChild(panel);
  ui.root.tap(1900, 1070);
  auto popup = std::make_shared<ui::Component>();
  popup->setSize(400, 100);
  popup->setOpaque(true);
  // Opened at the touch point (1900,1070), a 400 by 100 popup would reach to (2300,1170). It is
  // moved back to (1520,980), so the tap at (1600,1050) lands on it.
  ui.root.showPopup(popup);
  EXPECT_FLOAT_EQ(popup->x(), 1920 - 400) << "kept on screen";
  EXPECT_FLOAT_EQ(popup->y(), 1080 - 100);
  EXPECT_EQ(ui.root.popups().size(), 1u);

  ui.root.tap(1600, 1050);  // on the popup
  EXPECT_EQ(ui.root.popups().size(), 1u);
  ui.root.tap(100, 100);  // outside
  EXPECT_TRUE(ui.root.popups().empty());
  EXPECT_EQ(popup->parent(), nullptr);
}

TEST(RootLayers, WindowsStayAbovePanelsAndBringToFrontOrdersThem) {
  testing_ui::ManualUi ui;
  auto first = std::make_shared<ui::Window>();
  auto second = std::make_shared<ui::Window>();
  first->show();
  second->show();
  auto panel = std::make_shared<ui::Component>();
  ui.root.addChild(panel);
  EXPECT_EQ(ui.root.childIndex(panel.get()), 0)
      << "a panel added later still goes under the windows";
  EXPECT_EQ(ui.root.topWindow(), second.get());
  // A second show() must not list the window twice: once first is hidden, windows() has to hold
  // one entry.
  first->show();  // already showing: to the front only
  EXPECT_EQ(ui.root.topWindow(), first.get());
  first->hide();
  EXPECT_FALSE(first->isShowing());
  EXPECT_EQ(ui.root.windows().size(), 1u);
}

// A window whose close animation runs until the test ends it, with a button and a close
// button on its pane.
class SlowClosingWindow : public ui::Window {
 public:
  // With the pane at the origin, the offer button covers (100,100)-(300,200) and the close button
  // (600,0)-(700,100). The name "closeButton" is what marks the second one as the window's close
  // button. The raw pointers stay valid as long as the pane keeps its children.
  SlowClosingWindow() {
    auto pane = std::make_shared<ui::Component>();
    pane->setSize(800, 600);
    offer = static_cast<ui::Button*>(pane->addChild(button(100, 100)));
    close = static_cast<ui::Button*>(pane->addChild(button(600, 0, 100, 100)));
    close->setName("closeButton");
    setContentPane(pane);
  }
  // Ends the closing state that hide() begins. Nothing else here does so, because the animation
  // override below just counts its calls.
  void finishClosing() { hideImmediately(); }
  int closeAnimations = 0;
  ui::Button* offer = nullptr;
  ui::Button* close = nullptr;

 protected:
  void playCloseAnimation() override { ++closeAnimations; }
};

TEST(RootWindows, AClosingWindowIgnoresEveryTapUntilItHasGone) {
  testing_ui::ManualUi ui;
  auto below = button(0, 0, 1920, 1080);
  ui.root.addChild(below);
  auto window = std::make_shared<SlowClosingWindow>();
  window->show();
  int offers = 0, belowTaps = 0;
  window->offer->onClick.set([&] {
    ++offers;
    window->hide();
  });
  below->onClick.set([&] { ++belowTaps; });
  ui.root.tap(150, 150);
  ASSERT_TRUE(window->closing());
  // The first tap ran the handler and began the close. Without a block on closing windows this tap
  // would raise offers to 2, or fall through to the full-screen button below.
  ui.root.tap(150, 150);  // a double tap
  EXPECT_TRUE(ui.root.click(*window->offer)) << "on screen still, so the driver may tap it";
  ui.root.click(*window->close);
  EXPECT_EQ(offers, 1);
  EXPECT_EQ(window->closeAnimations, 1) << "the close button does not restart the animation";
  EXPECT_EQ(belowTaps, 0) << "the closing window still covers what lies below";
  window->finishClosing();
  EXPECT_FALSE(window->closing());
  // Showing the window again must lift the block on input, which is why the next tap is expected
  // to count.
  window->show();
  ui.root.tap(150, 150);
  EXPECT_EQ(offers, 2) << "shown again, it answers again";
}

TEST(RootWindows, EscapeActsAsTheTopWindowsCloseButtonOnlyWhenThatIsEnabled) {
  // Each entry changes one property of the top window's close button. Greying is the case to
  // watch: a tap on a greyed button still runs its handlers, yet escape treats it as unavailable.
  const struct {
    const char* name;
    std::function<void(SlowClosingWindow&)> lock;
    bool closes;
  } cases[] = {
      {"enabled close button", [](SlowClosingWindow&) {}, true},
      {"no close button", [](SlowClosingWindow& w) { w.close->setName("other"); }, false},
      {"hidden close button", [](SlowClosingWindow& w) { w.close->setVisible(false); }, false},
      {"disabled close button", [](SlowClosingWindow& w) { w.close->setEnabled(false); }, false},
      {"greyed close button", [](SlowClosingWindow& w) { w.close->setGrayed(true); }, false},
      {"untouchable close button", [](SlowClosingWindow& w) { w.close->setTouchable(false); },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_ui::ManualUi ui;
    auto below = std::make_shared<SlowClosingWindow>();
    auto top = std::make_shared<SlowClosingWindow>();
    below->show();
    top->show();
    int closeTaps = 0;
    // Uses add() because set() would replace handlers already on the button, and the close itself
    // must still happen.
    top->close->onClick.add([&] { ++closeTaps; });
    // Applied after both windows are shown, so escape has to judge the button as it is at that
    // moment.
    c.lock(*top);
    ui.root.escape();
    EXPECT_EQ(top->closing(), c.closes);
    EXPECT_EQ(closeTaps, c.closes ? 1 : 0) << "the close button's own handlers run";
    EXPECT_FALSE(below->closing()) << "only the top window is asked";
  }
}

TEST(RootText, TypedTextGoesToTheFocusedInput) {
  testing_ui::ManualUi ui;
  auto input = std::make_shared<ui::TextInput>();
  input->setSize(400, 60);
  input->setPrompt("点击输入购买数量");
  input->setDigitsOnly(true);
  input->setMaxLength(4);
  ui.root.addChild(input);
  ui.root.typeText("12");
  EXPECT_EQ(input->text(), "") << "nothing has the focus yet";
  ASSERT_FALSE(input->layout().runs.empty());
  EXPECT_EQ(input->layout().runs[0].text, "点击输入购买数量") << "the prompt shows while empty";
  ui.root.tap(10, 10);
  EXPECT_TRUE(input->focused());
  int changes = 0;
  input->onChanged.add([&] { ++changes; });
  // The letter is dropped, giving "12"; then "345" fills up to four digits and loses the 5. The
  // change handler runs once per call, not per character, so these two and the backspace make 3.
  ui.root.typeText("1a2");
  ui.root.typeText("345");
  EXPECT_EQ(input->text(), "1234") << "digits only, four at most";
  ui.root.backspace();
  EXPECT_EQ(input->text(), "123");
  EXPECT_EQ(changes, 3);
  EXPECT_GT(input->caretRect().x, 0);
  ui.root.tap(1000, 1000);
  EXPECT_FALSE(input->focused()) << "a tap elsewhere takes the focus away";
}

TEST(RootStack, ARootDestroyedOutOfOrderLeavesNoDanglingCurrent) {
  // Held by pointers so that the older root can be destroyed first. Ordinary locals would always
  // go in reverse order and never reach this case.
  auto older = std::make_unique<ui::Root>(engine::Resources(XIANTU_SOURCE_ASSETS));
  auto newer = std::make_unique<ui::Root>(engine::Resources(XIANTU_SOURCE_ASSETS));
  EXPECT_EQ(ui::Root::currentOrNull(), newer.get());
  older.reset();  // a restart that tears down the old game after making the new root
  EXPECT_EQ(ui::Root::currentOrNull(), newer.get());
  newer.reset();
  EXPECT_EQ(ui::Root::currentOrNull(), nullptr) << "the stack must not fall back to a freed root";
}

struct ScreenShape {
  const char* name;
  float width, height;
};

void PrintTo(const ScreenShape& shape, std::ostream* out) {
  *out << shape.name;
}

class RootScreenShapes : public testing::TestWithParam<ScreenShape> {};

// Every control of the design area lies inside the window, whatever its shape: the design
// fits on both axes, is centred, and fills one of them.
TEST_P(RootScreenShapes, TheDesignAreaFitsInsideTheWindowCentred) {
  const ScreenShape shape = GetParam();
  testing_ui::ManualUi ui;
  ui.root.setScreenSize(shape.width, shape.height);
  EXPECT_FLOAT_EQ(ui.root.width(), 1920) << "the design area keeps its size";
  EXPECT_FLOAT_EQ(ui.root.height(), 1080);
  const ui::Point topLeft = ui.root.designToScreen({0, 0});
  const ui::Point bottomRight = ui.root.designToScreen({1920, 1080});
  EXPECT_GE(topLeft.x, 0);
  EXPECT_GE(topLeft.y, 0);
  EXPECT_LE(bottomRight.x, shape.width + 0.01f);
  EXPECT_LE(bottomRight.y, shape.height + 0.01f);
  EXPECT_NEAR(topLeft.x, shape.width - bottomRight.x, 1) << "centred across";
  EXPECT_NEAR(topLeft.y, shape.height - bottomRight.y, 1) << "centred down";
  EXPECT_TRUE(std::abs(bottomRight.x - topLeft.x - shape.width) < 1 ||
              std::abs(bottomRight.y - topLeft.y - shape.height) < 1)
      << "the smaller scale: one axis is filled";
  const ui::Point back = ui.root.screenToDesign(ui.root.designToScreen({300, 700}));
  EXPECT_NEAR(back.x, 300, 0.01);
  EXPECT_NEAR(back.y, 700, 0.01);
  const ui::Rect window = ui.root.windowArea();
  EXPECT_NEAR(window.width * ui.root.contentScale(), shape.width, 0.01);
  EXPECT_NEAR(window.height * ui.root.contentScale(), shape.height, 0.01);
}

// Background art covers the margins beside the design area without being stretched, and a
// dim covers the whole window.
TEST_P(RootScreenShapes, FillersCoverTheWholeWindow) {
  const ScreenShape shape = GetParam();
  testing_ui::ManualUi ui;
  auto panel = std::make_shared<ui::Component>();
  ui.root.addChild(panel);
  panel->makeFullScreen();
  auto art = std::make_shared<ui::Component>();
  art->setSize(1920, 1080);
  panel->addChild(art);
  ui.root.fillWindow(*art, true);
  auto dim = std::make_shared<ui::Component>();
  dim->setSize(10, 10);
  panel->addChild(dim);
  ui.root.fillWindow(*dim, false);
  ui.root.setScreenSize(shape.width, shape.height);

  const ui::Rect window = ui.root.windowArea();
  const ui::Rect artBox = art->globalRect();
  EXPECT_LE(artBox.x, window.x + 0.01f);
  EXPECT_LE(artBox.y, window.y + 0.01f);
  EXPECT_GE(artBox.right(), window.right() - 0.01f);
  EXPECT_GE(artBox.bottom(), window.bottom() - 0.01f);
  EXPECT_NEAR(artBox.width / artBox.height, 1920.0f / 1080.0f, 0.001) << "never stretched";
  EXPECT_NEAR(artBox.x + artBox.width / 2, 960, 0.01) << "centred on the design";
  const ui::Rect dimBox = dim->globalRect();
  EXPECT_NEAR(dimBox.x, window.x, 0.01);
  EXPECT_NEAR(dimBox.y, window.y, 0.01);
  EXPECT_NEAR(dimBox.width, window.width, 0.01);
  EXPECT_NEAR(dimBox.height, window.height, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Phones, RootScreenShapes,
    testing::Values(ScreenShape{"4x3", 1440, 1080}, ScreenShape{"16x9", 1280, 720},
                    ScreenShape{"19_5x9", 2340, 1080}, ScreenShape{"20x9", 1600, 720},
                    ScreenShape{"21x9", 2520, 1080}, ScreenShape{"portrait", 720, 1600}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RootScreen, AWideScreensMarginTakesNoTapAndTheDesignKeepsItsControls) {
  testing_ui::ManualUi ui;
  auto topRight = button(1720, 0, 200, 100);  // where the settings button stands
  ui.root.addChild(topRight);
  int taps = 0;
  topRight->onClick.set([&] { ++taps; });
  ui.root.setScreenSize(1600, 720);  // 20:9
  const ui::Point centre = ui.root.designToScreen({1820, 50});
  EXPECT_LT(centre.x, 1600);
  EXPECT_LT(centre.y, 720);
  ui.root.tap(ui.root.screenToDesign(centre));
  EXPECT_EQ(taps, 1);
  ui.root.tap(ui.root.screenToDesign({1595, 50}));  // the margin right of the design
  EXPECT_EQ(taps, 1);
}

TEST(RootScreen, TheDimUnderAWindowCoversTheMarginsToo) {
  testing_ui::ManualUi ui;
  auto window = std::make_shared<ui::Window>();
  ui.root.addWindow(*window);
  ui.root.updateModalLayers();
  ui.root.setScreenSize(1440, 1080);
  ASSERT_NE(ui.root.modalLayer(), nullptr);
  EXPECT_EQ(ui.root.modalLayer()->globalRect(), ui.root.windowArea());
  auto second = std::make_shared<ui::Window>();
  ui.root.addWindow(*second);
  ui.root.updateModalLayers();
  EXPECT_EQ(ui.root.modalLayer()->globalRect(), ui.root.windowArea())
      << "a dim made after the resize covers the window as well";
}

TEST(RootScreen, APortraitWindowShowsItsNoticeOverEverythingUntilTurned) {
  testing_ui::ManualUi ui;
  auto notice = std::make_shared<ui::Component>();
  notice->setOpaque(true);
  ui.root.setPortraitNotice(notice);
  EXPECT_EQ(notice->parent(), nullptr) << "a landscape window shows no notice";

  ui.root.setScreenSize(720, 1600);
  EXPECT_EQ(notice->parent(), &ui.root);
  auto popup = button(0, 0);
  ui.root.showPopup(popup, {960, 540});
  auto window = std::make_shared<ui::Window>();
  ui.root.addWindow(*window);
  EXPECT_EQ(ui.root.childAt(ui.root.numChildren() - 1), notice.get())
      << "popups and windows opened meanwhile stay under it";
  const ui::Rect area = ui.root.windowArea();
  EXPECT_EQ(notice->globalRect(), area);
  EXPECT_EQ(ui.root.hitTest({960, 540}), notice.get()) << "nothing under it takes a tap";

  ui.root.setScreenSize(1600, 720);
  EXPECT_EQ(notice->parent(), nullptr);
}

// A press shows on the button while the finger is held over it, and only a release over
// the button is a tap, wherever on the button (its title included) the press began.
TEST(RootPress, AHeldButtonLooksPressedAndOnlyAReleaseOverItTaps) {
  testing_ui::ManualUi ui;
  auto b = button(400, 300, 300, 100);
  auto title = std::make_shared<ui::Component>();
  title->setOpaque(true);
  title->setXY(100, 30);
  title->setSize(100, 40);
  b->addChild(title);
  ui.root.addChild(b);
  int taps = 0;
  b->onClick.set([&] { ++taps; });
  const ui::Rect rest = b->globalRect();

  ui.root.pointerDown({550, 350});  // on the title
  EXPECT_TRUE(b->pressed());
  EXPECT_LT(b->globalRect().width, rest.width) << "drawn smaller while held";
  EXPECT_NEAR(b->globalRect().x + b->globalRect().width / 2, 550, 0.01) << "about its centre";
  ui.root.pointerMove({900, 350});
  EXPECT_FALSE(b->pressed()) << "a finger off the button lets it up";
  ui.root.pointerUp({900, 350});
  EXPECT_EQ(taps, 0) << "a release outside does nothing";
  EXPECT_EQ(b->globalRect(), rest);

  ui.root.pointerDown({550, 350});
  ui.root.pointerMove({410, 390});  // off the title, still on the button
  EXPECT_TRUE(b->pressed());
  ui.root.pointerUp({410, 390});
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(b->pressed());
  EXPECT_EQ(b->globalRect(), rest) << "the button stands as before";
}

TEST(RootRevision, ChangesBumpTheRevisionAndQuietFramesDoNot) {
  testing_ui::ManualUi ui;
  auto b = button(0, 0);
  ui.root.addChild(b);
  // Lets the changes from adding the button settle first; otherwise the quiet revision could still
  // move during the next run.
  ui.run(0.1);
  const auto quiet = ui.root.revision();
  ui.run(0.5);
  EXPECT_EQ(ui.root.revision(), quiet) << "nothing changed, nothing to redraw";
  EXPECT_FALSE(ui.root.animating());
  b->setAlpha(0.5f);
  EXPECT_NE(ui.root.revision(), quiet);
}

TEST(RootLifetime, DisposingFromItsOwnHandlerIsSafe) {
  testing_ui::ManualUi ui;
  std::weak_ptr<ui::Node> watch;
  {
    auto b = button(0, 0);
    watch = b;
    ui.root.addChild(b);
    // Captures a raw pointer because a shared one would make the button own itself through its own
    // handler, and the weak pointer would never expire. The enclosing block also drops the local
    // reference, leaving the tree as the owner.
    b->onClick.set([raw = b.get()] { raw->dispose(); });
  }
  ui.root.tap(10, 10);
  EXPECT_FALSE(watch.expired()) << "freed at the next safe point, not inside its handler";
  ui.run(0.05);
  EXPECT_TRUE(watch.expired());
}

TEST(RootLifetime, ANewRootStartsFresh) {
  auto first = std::make_unique<testing_ui::ManualUi>();
  // The extension and the package are registered on the first root, which is destroyed before the
  // second is made. Finding either one afterwards would mean that the state is shared between
  // roots.
  first->root.factory().setExtension("ui://x", [] { return std::make_shared<ui::Button>(); });
  first->root.packages().load("ui/Main");
  first.reset();
  testing_ui::ManualUi second;
  EXPECT_EQ(&ui::Root::current(), &second.root);
  EXPECT_FALSE(second.root.factory().hasExtension("ui://x"));
  EXPECT_EQ(second.root.packages().package("Main"), nullptr);
}

}  // namespace

TEST(RootLayers, TheModalLayerDimsUnderTheTopWindowOnlyWhileOneShows) {
  testing_ui::ManualUi ui;
  EXPECT_EQ(ui.root.modalLayer(), nullptr);
  auto first = std::make_shared<ui::Window>();
  auto second = std::make_shared<ui::Window>();
  first->show();
  ASSERT_NE(ui.root.modalLayer(), nullptr);
  // The dim is an ordinary child of the root that sits one place below the top window, so each
  // change of the top window has to move it.
  EXPECT_EQ(ui.root.childIndex(ui.root.modalLayer()), ui.root.childIndex(first.get()) - 1);
  second->show();
  EXPECT_EQ(ui.root.childIndex(ui.root.modalLayer()), ui.root.childIndex(second.get()) - 1)
      << "the window under the top one is dimmed too";
  first->show();  // to the front: the dim follows
  EXPECT_EQ(ui.root.childIndex(ui.root.modalLayer()), ui.root.childIndex(first.get()) - 1);
  EXPECT_FALSE(ui.root.modalLayer()->touchable()) << "the dim takes no taps";
  first->hideImmediately();
  second->hideImmediately();
  EXPECT_EQ(ui.root.modalLayer(), nullptr);
}

namespace {

// A window whose content has a frame, the part the open and close animations fade.
struct FramedWindow {
  std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>();
  std::shared_ptr<ui::Component> frame = std::make_shared<ui::Component>();
  // The frame is a named child of the pane, so a test can set its alpha by hand to stand for any
  // moment of a fade.
  FramedWindow() {
    auto pane = std::make_shared<ui::Component>();
    pane->setSize(1920, 1080);
    frame->setName("frame");
    frame->setSize(800, 600);
    pane->addChild(frame);
    window->setContentPane(pane);
  }
};

// How strongly the dim right under `window` darkens what lies below it: 0 when none lies there.
float dimUnder(const ui::Root& root, const ui::Window& window) {
  // A window at index 0, or one that is not among the root's children, gives a negative number
  // here and counts as having no dim. A neighbour that is not a modal layer, such as another
  // window, counts as none too.
  const int below = root.childIndex(&window) - 1;
  if (below < 0) return 0;
  const ui::Node* layer = root.childAt(below);
  return layer->name() == "modalLayer" ? layer->alpha() : 0;
}

}  // namespace

// While a window fades in or out, the dim under it fades with it; a window opening over
// another takes the dim over from it as it comes, so what lies under both never flashes
// undimmed and the lower window never darkens at a stroke.
TEST(RootLayers, TheDimFadesWithTheWindowsItLiesUnder) {
  // The expected values follow one rule: the dim under the second window equals its own fade, and
  // the dim under the first is first * (1 - second). With 1 and 0.25 that is 0.75 and 0.25; with
  // 0.5 and 0.5 it is 0.25 and 0.5.
  const struct {
    float first, second;  // how far each window has faded in (second < 0: not shown)
    float dimUnderFirst, dimUnderSecond;
  } cases[] = {
      {0, -1, 0, 0},
      {0.5f, -1, 0.5f, 0},
      {1, -1, 1, 0},
      {1, 0, 1, 0},
      {1, 0.25f, 0.75f, 0.25f},
      {1, 1, 0, 1},
      {0.5f, 0.5f, 0.25f, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "first " << c.first << ", second " << c.second);
    testing_ui::ManualUi ui;
    FramedWindow first, second;
    first.window->show();
    if (c.second >= 0) second.window->show();
    first.frame->setAlpha(c.first);
    second.frame->setAlpha(std::max(c.second, 0.0f));
    // The dims are compared after one frame at the alphas set above.
    ui.run(1.0 / 60);
    EXPECT_NEAR(dimUnder(ui.root, *first.window), c.dimUnderFirst, 1e-4);
    EXPECT_NEAR(dimUnder(ui.root, *second.window), c.dimUnderSecond, 1e-4);
  }
}
