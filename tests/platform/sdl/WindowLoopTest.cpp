#include "platform/sdl/WindowLoop.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <tuple>

#include "SdlTestSupport.h"
#include "platform/sdl/MainWindow.h"

namespace {

using sdl::LoopHooks;
using sdl::MainWindow;
using sdl::WindowLoop;

double secondsNow() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

class WindowLoopTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window = MainWindow::open({}, sdltest::gameFont(), error);
    // Skipping in SetUp keeps the test body from running, so the tests can use the window without
    // a null check.
    if (!window) GTEST_SKIP() << "no video driver here: " << error;
  }
  struct LoopCounts {
    std::uint64_t run, drawn, presented;
  };
  // Runs a loop until `seconds` of real time have passed, checked after each
  // engine frame (after `hooks.frame`, if any).
  LoopCounts runFor(LoopHooks hooks, double seconds, int frameCap = 60) {
    // The hook must exist before the loop that it stops, so it captures this pointer by reference,
    // and the pointer is filled in once the loop is built.
    WindowLoop* running = nullptr;
    const double start = secondsNow();
    // The caller's hook is moved into the new closure before the assignment replaces it. The time
    // is checked only inside a frame, so the hooks passed in need a deadline or an animation that
    // keeps frames coming.
    hooks.frame = [&running, start, seconds, frame = std::move(hooks.frame)] {
      if (frame) frame();
      if (secondsNow() - start >= seconds) running->quit();
    };
    WindowLoop loop(*window, std::move(hooks), frameCap);
    running = &loop;
    loop.run();
    return {loop.framesRun(), loop.framesDrawn(), loop.framesPresented()};
  }
  std::unique_ptr<MainWindow> window;
};

TEST_F(WindowLoopTest, WindowIsTitledAndSizedForTheGame) {
  EXPECT_STREQ(SDL_GetWindowTitle(window->handle()), "仙途");
  EXPECT_EQ(window->windowSize(), (ui::SizeI{1280, 720}));
  EXPECT_GE(window->pixelSize().width, 1280);
  EXPECT_TRUE(SDL_GetWindowFlags(window->handle()) & SDL_WINDOW_RESIZABLE);
}

TEST_F(WindowLoopTest, ClosingTheWindowReportsItAndEndsTheLoop) {
  int closing = 0, drawn = 0;
  std::vector<bool> focus;
  LoopHooks hooks;
  hooks.closing = [&] { ++closing; };
  hooks.draw = [&](sdl::Canvas& canvas, bool) {
    canvas.clear({10, 10, 10, 255});
    ++drawn;
    return true;
  };
  hooks.focusChanged = [&](bool focused) { focus.push_back(focused); };
  int frames = 0;
  hooks.frame = [&] {
    // The events go out once, in the second frame, after the loop has had a chance to draw.
    if (++frames != 2) return;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window->id();
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // SDL copies the event into its queue, so the same variable can be changed and pushed again.
    SDL_PushEvent(&event);
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&event);
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&event);
  };
  WindowLoop loop(*window, hooks);
  EXPECT_EQ(loop.run(), 0);
  EXPECT_EQ(closing, 1);
  // A real window may first report the focus it got when it opened.
  ASSERT_GE(focus.size(), 2u);
  // Only the last two reports are compared, which ignores a focus report from the window's
  // opening.
  EXPECT_EQ(std::vector<bool>(focus.end() - 2, focus.end()), (std::vector<bool>{false, true}));
  EXPECT_GE(drawn, 1) << "the first frame is always drawn";
}

TEST_F(WindowLoopTest, IdleLoopSleepsUntilTheNextDeadlineInsteadOfSpinning) {
  LoopHooks hooks;
  const double start = secondsNow();
  // A timer due every 0.1 s, like the game's one-second ticks but quicker.
  hooks.secondsToDeadline = [start]() -> std::optional<double> {
    const double elapsed = secondsNow() - start;
    // Gives the time to the next multiple of 0.1 s: after 0.23 s the remainder is 0.03, so 0.07 s
    // are left.
    return 0.1 - std::fmod(elapsed, 0.1);
  };
  // Six deadlines fit into 0.6 s; the limits of 3 and 40 leave room for late wake-ups and stray
  // window events.
  const LoopCounts idle = runFor(hooks, 0.6);
  // About one turn per deadline; a spinning loop would make thousands.
  EXPECT_LE(idle.run, 40u);
  EXPECT_GE(idle.run, 3u) << "deadlines must wake the loop";
  EXPECT_EQ(idle.drawn, 1u) << "nothing changed after the first frame";
}

TEST_F(WindowLoopTest, AnimationRedrawsEveryFrameUnderTheCap) {
  LoopHooks hooks;
  hooks.animating = [] { return true; };
  hooks.treeChanged = [] { return true; };  // every animation step changes the tree
  const LoopCounts animated = runFor(hooks, 0.5, 20);
  // A cap of 20 for half a second allows 10 frames; three more are tolerated for the first frame
  // and timing.
  EXPECT_LE(animated.drawn, 13u) << "20 frames a second for half a second";
  EXPECT_GE(animated.drawn, 3u);
}

TEST_F(WindowLoopTest, AnimatingWithoutChangesRunsFramesButDrawsNothing) {
  LoopHooks hooks;
  // Something plays out of sight (a hidden effect): frames run at the cap, nothing to draw.
  hooks.animating = [] { return true; };
  // The only difference from the test above is the missing treeChanged hook, which separates
  // running a frame from drawing one.
  const LoopCounts animated = runFor(hooks, 0.5, 20);
  EXPECT_LE(animated.run, 13u) << "paced by the cap, not spinning";
  EXPECT_GE(animated.run, 5u);
  EXPECT_EQ(animated.drawn, 1u) << "only the first frame";
}

TEST_F(WindowLoopTest, DrawThatChangedNothingVisibleIsNotPresented) {
  int frames = 0;
  LoopHooks hooks;
  // True in every other frame, so the loop asks for draws again and again although the draw hook
  // shows nothing new.
  hooks.treeChanged = [&] { return frames % 2 == 0; };
  // A deadline 20 ms away keeps frames coming without an animation, about 15 of them in 0.3 s.
  hooks.secondsToDeadline = [] { return std::optional<double>(0.02); };
  std::vector<bool> exposed;
  hooks.draw = [&](sdl::Canvas&, bool whole) {
    exposed.push_back(whole);
    return whole;  // only the first frame shows anything new
  };
  hooks.frame = [&] { ++frames; };
  const LoopCounts changed = runFor(hooks, 0.3);
  ASSERT_GE(exposed.size(), 3u);
  EXPECT_TRUE(exposed.front()) << "a new window shows its whole frame";
  EXPECT_EQ(changed.drawn, exposed.size());
  // The window system may expose a new window again; only those draws are presented.
  EXPECT_EQ(changed.presented,
            static_cast<std::uint64_t>(std::count(exposed.begin(), exposed.end(), true)));
  // Strictly fewer, so at least one draw really was held back.
  EXPECT_LT(changed.presented, changed.drawn);
}

TEST_F(WindowLoopTest, TreeChangeIsDrawnOnce) {
  int frames = 0;
  LoopHooks hooks;
  // True during one frame only. If the loop went on drawing after it, the count below would exceed
  // two.
  hooks.treeChanged = [&] { return frames == 3; };
  hooks.secondsToDeadline = [] { return std::optional<double>(0.02); };
  hooks.frame = [&] { ++frames; };
  const LoopCounts changed = runFor(hooks, 0.3);
  EXPECT_GE(frames, 5);
  EXPECT_EQ(changed.drawn, 2u) << "the first frame and the one after the change";
}

TEST(MainWindow, NoDisplayIsAClearErrorNotACrash) {
  const char* previous = std::getenv("SDL_VIDEODRIVER");
  // Copied before setenv, which may invalidate the pointer from getenv.
  const std::string saved = previous ? previous : "";
  setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
  std::string error;
  auto window = MainWindow::open({}, sdltest::gameFont(), error);
  // Put back before the checks, so later tests find the video driver they were started with. A
  // variable that was unset must be removed again, not set to an empty string.
  if (previous) {
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_VIDEODRIVER");
  }
  EXPECT_FALSE(window);
  // Searching backwards from position 0 can match only at the start, so this tests that the error
  // begins with kNoDisplay.
  EXPECT_EQ(error.rfind(MainWindow::kNoDisplay, 0), 0u) << error;
}

// A window left full screen opens as large as its desktop and goes full screen only once its
// first frame shows; whether F11 comes before or after that, it comes back to the window
// the player had, and the window is remembered as full screen until then.
TEST(MainWindow, OpenedFullScreenGoesFullScreenOnceShownAndLeavesForTheSavedWindow) {
  SDL_Rect desktop{};
  for (const bool shownFirst : {true, false}) {
    std::string error;
    auto window =
        MainWindow::open({.size = {640, 360}, .position = ui::SizeI{20, 30}, .fullscreen = true},
                         sdltest::gameFont(), error);
    if (!window) GTEST_SKIP() << "no video driver here: " << error;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &desktop), 0);
    const auto saved = [](const sdl::WindowPlacement& placement) {
      return std::tuple(placement.size, placement.position, placement.fullscreen);
    };
    const auto windowed = std::tuple(ui::SizeI{640, 360}, ui::SizeI{20, 30}, true);
    EXPECT_EQ(window->windowSize(), (ui::SizeI{desktop.w, desktop.h})) << shownFirst;
    EXPECT_EQ(saved(window->placement()), windowed) << shownFirst;
    if (shownFirst) {
      window->firstFrameShown();
      EXPECT_TRUE(window->fullscreen());
      EXPECT_EQ(saved(window->placement()), windowed);
    }
    window->toggleFullscreen();
    window->firstFrameShown();  // after F11 the wait for full screen is over
    EXPECT_FALSE(window->fullscreen()) << shownFirst;
    EXPECT_EQ(window->windowSize(), (ui::SizeI{640, 360})) << shownFirst;
    EXPECT_EQ(saved(window->placement()), std::tuple(ui::SizeI{640, 360}, ui::SizeI{20, 30}, false))
        << shownFirst;
  }
}

}  // namespace

namespace {

// A host that owns the loop (a browser's animation frames) turns it far more often than the
// loop would wake: a turn runs a frame only when the sleep it replaces would have ended, and
// with nothing due that is still every idle wait, as in run().
TEST_F(WindowLoopTest, TurnsRunFramesWhenTheLoopWouldHaveWoken) {
  const struct {
    const char* what;
    std::optional<double> deadlineEvery;
    std::uint64_t least, most;
  } cases[] = {
      {"nothing due: a frame each idle wait", std::nullopt, 2, 4},
      {"a timer every 0.1 s: a frame each, not one a turn", 0.1, 8, 30},
  };
  for (const auto& c : cases) {
    LoopHooks hooks;
    const double start = secondsNow();
    if (c.deadlineEvery) {
      hooks.secondsToDeadline = [start, every = *c.deadlineEvery]() -> std::optional<double> {
        return every - std::fmod(secondsNow() - start, every);
      };
    }
    WindowLoop loop(*window, hooks);
    loop.begin();
    while (secondsNow() - start < 1.2) {
      ASSERT_TRUE(loop.turn());
      SDL_Delay(4);  // about a frame of a 240 Hz screen
    }
    EXPECT_GE(loop.framesRun(), c.least) << c.what;
    EXPECT_LE(loop.framesRun(), c.most) << c.what;
  }
}

}  // namespace
