#include "platform/sdl/InputTranslator.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Window.h"

namespace {

using sdltest::place;

// A HiDPI window: 640 x 360 in window coordinates, 1280 x 720 pixels, so one
// window unit is three design pixels.
class InputTranslatorTest : public testing::Test {
 protected:
  // The design space is 1920 x 1080, so 1920 / 640 gives the factor 3 that mouse() divides by. The
  // root takes its screen size in pixels, not in window units.
  InputTranslatorTest() {
    root.setScreenSize(1280, 720);
    input.setWindowGeometry({640, 360}, {1280, 720});
  }
  // Motion and button data are different members of SDL's event union, so each type is filled
  // through its own. Positions are cut to whole window units: design 100 becomes 33 and comes back
  // as 99.
  SDL_Event mouse(Uint32 type, float designX, float designY, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.which = which;
      event.motion.x = static_cast<int>(designX / 3);
      event.motion.y = static_cast<int>(designY / 3);
    } else {
      event.button.which = which;
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = static_cast<int>(designX / 3);
      event.button.y = static_cast<int>(designY / 3);
    }
    return event;
  }
  void tapAt(float designX, float designY, Uint32 which = 0) {
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, designX, designY, which));
    input.handle(mouse(SDL_MOUSEBUTTONUP, designX, designY, which));
  }
  // SDL reports fingers as fractions of the window, so 960 of 1920 becomes 0.5 and the window
  // scale plays no part. The fixed ids make a down and an up belong to the same finger.
  SDL_Event finger(Uint32 type, float designX, float designY) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 7;
    event.tfinger.fingerId = 1;
    event.tfinger.x = designX / 1920;
    event.tfinger.y = designY / 1080;
    return event;
  }
  SDL_Event key(SDL_Keycode code) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    return event;
  }
  // Three rows of 100 fill the 300 high view, so a list of ten leaves roughly 700 to scroll.
  std::shared_ptr<ui::List> listOfRows(int rows) {
    auto list = place<ui::List>(root, 0, 0, 600, 300);
    for (int i = 0; i < rows; ++i) {
      auto row = std::make_shared<ui::Button>();
      row->setSize(600, 100);
      list->addChild(row);
    }
    return list;
  }

  // `input` is built from `root`, so `root` has to be declared first; it is then also destroyed
  // last.
  ui::Root root{engine::Resources(sdltest::uiAssets())};
  sdl::InputTranslator input{root};
};

TEST_F(InputTranslatorTest, WindowCoordinatesBecomeDesignPixels) {
  const ui::Point centre = input.toDesign(320, 180);
  EXPECT_FLOAT_EQ(centre.x, 960);
  EXPECT_FLOAT_EQ(centre.y, 540);
}

// Whatever the window's shape and pixel density, a tap where toWindow() puts a design point
// lands on it: the design area is centred in a window wider or taller than 16:9.
TEST_F(InputTranslatorTest, ToWindowIsWhereATapLandsOnTheDesignPoint) {
  struct Case {
    const char* what;
    ui::SizeI window, pixels;
  };
  const Case cases[] = {
      {"16:9, HiDPI", {640, 360}, {1280, 720}},
      {"a wide phone in landscape", {915, 412}, {915, 412}},
      {"a wide phone at 2.625 pixels a point", {915, 412}, {2402, 1082}},
      {"a 4:3 tablet", {1024, 768}, {2048, 1536}},
  };
  for (const Case& shape : cases) {
    SCOPED_TRACE(shape.what);
    root.setScreenSize(static_cast<float>(shape.pixels.width),
                       static_cast<float>(shape.pixels.height));
    input.setWindowGeometry(shape.window, shape.pixels);
    for (const ui::Point design :
         {ui::Point{960, 540}, ui::Point{100, 60}, ui::Point{1850, 1020}}) {
      const ui::Point window = input.toWindow(design);
      const ui::Point back = input.toDesign(window.x, window.y);
      EXPECT_NEAR(back.x, design.x, 0.01) << design.x << "," << design.y;
      EXPECT_NEAR(back.y, design.y, 0.01) << design.x << "," << design.y;
    }
  }
}

TEST_F(InputTranslatorTest, MouseTapClicksTheButtonUnderIt) {
  auto button = place<ui::Button>(root, 900, 480, 120, 120);
  int clicks = 0;
  button->onClick.add([&] { ++clicks; });
  tapAt(960, 540);
  EXPECT_EQ(clicks, 1);
  // Outside the button, which covers 900 to 1020 across and 480 to 600 down.
  tapAt(300, 300);
  EXPECT_EQ(clicks, 1) << "a tap beside the button";
}

TEST_F(InputTranslatorTest, FingerTapClicksOnceAndItsMouseCopyIsIgnored) {
  auto button = place<ui::Button>(root, 900, 480, 120, 120);
  int clicks = 0;
  button->onClick.add([&] { ++clicks; });
  EXPECT_TRUE(input.handle(finger(SDL_FINGERDOWN, 960, 540)));
  EXPECT_TRUE(input.handle(finger(SDL_FINGERUP, 960, 540)));
  // Without the check on the mouse id, this pair would raise the count to 2.
  tapAt(960, 540, SDL_TOUCH_MOUSEID);  // SDL's copy of the same touch
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputTranslatorTest, WheelScrollsTheListUnderThePointer) {
  auto list = listOfRows(10);
  // Puts the pointer over the list first; the wheel event below sets no position of its own.
  input.handle(mouse(SDL_MOUSEMOTION, 300, 150));
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // Both the whole and the precise amount are filled in, as SDL does. One notch of -1 must move
  // the list forward by exactly one step.
  wheel.wheel.y = -1;
  wheel.wheel.preciseY = -1;  // towards the user: further down the list
  EXPECT_TRUE(input.handle(wheel));
  EXPECT_FLOAT_EQ(list->scrollPosition().y, sdl::InputTranslator::kWheelStep);
}

TEST_F(InputTranslatorTest, DragScrollsTheListWithoutClickingARow) {
  auto list = listOfRows(10);
  int clicks = 0;
  list->onClickItem.add([&](ui::Node&) { ++clicks; });
  // The pointer rises from 270 to 120, so the list scrolls by 150; the tolerance of 3 is one
  // window unit. Since the content follows the pointer, the release falls on the row that was
  // pressed, and only the drag in between keeps it from counting as a click.
  input.handle(mouse(SDL_MOUSEBUTTONDOWN, 300, 270));
  input.handle(mouse(SDL_MOUSEMOTION, 300, 210));
  input.handle(mouse(SDL_MOUSEMOTION, 300, 120));
  input.handle(mouse(SDL_MOUSEBUTTONUP, 300, 120));
  EXPECT_NEAR(list->scrollPosition().y, 150, 3);
  EXPECT_EQ(clicks, 0);
}

TEST_F(InputTranslatorTest, TypedTextAndBackspaceGoToTheFocusedInput) {
  auto field = place<ui::TextInput>(root, 600, 300, 600, 90);
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  // The event's text is a fixed 32-byte array; these two characters take six bytes and the closing
  // null.
  std::strcpy(typed.text.text, "灵石");
  EXPECT_FALSE(input.handle(typed)) << "no input has the focus yet";
  // The middle of the field. This tap gives it the focus, without which the same event was refused
  // above.
  tapAt(900, 345);
  ASSERT_EQ(root.focusedInput(), field.get());
  EXPECT_TRUE(input.handle(typed));
  std::strcpy(typed.text.text, "12");
  input.handle(typed);
  // The field holds 灵石12 by now, and one backspace takes off just the last character.
  EXPECT_TRUE(input.handle(key(SDLK_BACKSPACE)));
  EXPECT_EQ(field->text(), "灵石1");
}

// A window whose pane carries a close button.
class PlainWindow : public ui::Window {
 public:
  PlainWindow() {
    auto pane = std::make_shared<ui::Component>();
    auto close = std::make_shared<ui::Button>();
    close->setName("closeButton");
    close->setSize(64, 64);
    pane->addChild(close);
    setContentPane(pane);
  }
};

TEST_F(InputTranslatorTest, EscapeClosesTheTopWindow) {
  auto below = std::make_shared<PlainWindow>();
  auto top = std::make_shared<PlainWindow>();
  below->show();
  top->show();
  // The window shown last is on top, so the first Escape must close that one alone; each further
  // press takes the next one down.
  EXPECT_TRUE(input.handle(key(SDLK_ESCAPE)));
  EXPECT_FALSE(top->isShowing());
  EXPECT_TRUE(below->isShowing());
  input.handle(key(SDLK_ESCAPE));
  EXPECT_FALSE(below->isShowing());
  EXPECT_FALSE(input.handle(key(SDLK_ESCAPE))) << "nothing left to close";
}

}  // namespace
