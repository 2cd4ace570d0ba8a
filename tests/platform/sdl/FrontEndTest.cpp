#include "platform/sdl/FrontEnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <SDL.h>

#include "UiTestScene.h"
#include "platform/engine/Runtime.h"
#include "platform/sdl/FontTextMeasurer.h"
#include "platform/sdl/WindowLoop.h"
#include "platform/ui/Button.h"

namespace {

// The whole front end on the dummy video and audio drivers: a real runtime, a
// real root, synthetic window events.
class FrontEndTest : public testing::Test {
 protected:
  FrontEndTest() {
    runtime.registerScene("main", [](engine::Scene&) {});
    runtime.loadSceneNow("main");
    root.attachTo(runtime);
  }
  void SetUp() override {
    if (!frontEnd) GTEST_SKIP() << error;
  }

  std::string error;
  std::unique_ptr<sdl::FrontEnd> frontEnd = sdl::FrontEnd::open({}, error);
  engine::RealClock clock;
  engine::Runtime runtime{{.clock = &clock}};
  ui::Root root{engine::Resources(sdltest::uiAssets())};
};

TEST_F(FrontEndTest, RunsTheGameTapsReachButtonsWithAClickAndClosingEndsIt) {
  auto button = sdltest::place<ui::Button>(root, 860, 440, 200, 200);
  int clicks = 0;
  button->onClick.add([&] { ++clicks; });

  int frames = 0;
  runtime.addFrameHook([&](double) {
    const ui::SizeI window = frontEnd->window().windowSize();
    SDL_Event event{};
    if (++frames == 2) {
      event.type = SDL_MOUSEBUTTONDOWN;
      event.button.button = SDL_BUTTON_LEFT;
      event.button.windowID = frontEnd->window().id();
      event.button.x = window.width / 2;
      event.button.y = window.height / 2;
      SDL_PushEvent(&event);
      event.type = SDL_MOUSEBUTTONUP;
      SDL_PushEvent(&event);
    } else if (frames == 4) {
      event.type = SDL_QUIT;
      SDL_PushEvent(&event);
    }
    sdl::WindowLoop::wake();
  });
  int closing = 0;
  double frameTimes = 0;
  sdl::FrontEndHooks hooks;
  hooks.frameTime = [&](double seconds) { frameTimes += seconds; };
  hooks.closing = [&] { ++closing; };
  const int status = frontEnd->run(runtime, root, hooks);

  EXPECT_EQ(status, 0);
  EXPECT_EQ(clicks, 1);
  ASSERT_NE(frontEnd->sound(), nullptr) << "the sound opened after the first frame";
  if (frontEnd->sound()->hasDevice()) {
    EXPECT_EQ(frontEnd->sound()->clicksPlayed(), 1) << "the click sound played";
  }
  EXPECT_EQ(closing, 1);
  EXPECT_GT(frameTimes, 0);
  EXPECT_NE(dynamic_cast<const sdl::FontTextMeasurer*>(&root.textMeasurer()), nullptr)
      << "texts are measured with the real font";
  EXPECT_FLOAT_EQ(root.contentScale(), frontEnd->window().pixelSize().width / 1920.0f);
}

// A window resized without a size event (a window manager that sends none, or a full
// screen that lands a frame late) is laid out anew and drawn whole all the same.
TEST_F(FrontEndTest, ASizeChangeWithoutItsEventIsLaidOutAndDrawnWhole) {
  sdltest::place<ui::Button>(root, 860, 440, 200, 200);

  int frames = 0;
  ui::SizeI resized;
  ui::Size laidOut;
  runtime.addFrameHook([&](double) {
    if (++frames == 2) {
      SDL_SetWindowSize(frontEnd->window().handle(), 1600, 720);
      SDL_FlushEvent(SDL_WINDOWEVENT);  // the event never comes
      resized = frontEnd->window().pixelSize();
    } else if (frames == 5) {
      laidOut = root.screenSize();
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
    sdl::WindowLoop::wake();
  });
  ASSERT_EQ(frontEnd->run(runtime, root, {}), 0);
  ASSERT_EQ(resized, (ui::SizeI{1600, 720})) << "the dummy driver resizes at once";
  EXPECT_EQ(laidOut, (ui::Size{1600, 720}));
  EXPECT_FLOAT_EQ(root.contentScale(), 720.0f / 1080.0f) << "20:9 fits the height";
}

}  // namespace
