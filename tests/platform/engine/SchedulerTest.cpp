#include "platform/engine/Scheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Runtime.h"

namespace {

// A runtime on a manual clock, stepped like the headless driver does.
struct ManualRuntime {
  // Declared before the runtime, which is given its address, so it is built first and destroyed
  // last.
  engine::ManualClock clock;
  engine::Runtime runtime{{.clock = &clock}};

  ManualRuntime() {
    runtime.registerScene("empty", [](engine::Scene&) {});
    runtime.loadSceneNow("empty");
  }
  void run(double seconds, double step = 1.0 / 30) {
    // The small slack keeps rounding in the summed steps from adding a frame at the end.
    for (double t = 0; t < seconds - 1e-9; t += step) {
      clock.advance(step);
      runtime.frame();
    }
  }
};

TEST(Scheduler, IntervalTicksAboutOncePerIntervalWhileRunning) {
  ManualRuntime game;
  std::vector<std::int64_t> counts;
  game.runtime.scheduler().interval(1.0, [&](std::int64_t count) { counts.push_back(count); });
  // The extra 0.05 seconds puts the tenth tick safely inside the run despite rounding. Counts
  // start at 0.
  game.run(10.05);
  ASSERT_EQ(counts.size(), 10u);
  for (std::size_t i = 0; i < counts.size(); ++i)
    EXPECT_EQ(counts[i], static_cast<std::int64_t>(i));
}

TEST(Scheduler, LargeClockJumpMakesUpNoTicks) {
  ManualRuntime game;
  int ticks = 0;
  game.runtime.scheduler().interval(1.0, [&](std::int64_t) { ++ticks; });
  game.run(2.05);
  ASSERT_EQ(ticks, 2);
  // The process was suspended for an hour: one frame with a huge delta.
  game.clock.advance(3600);
  game.runtime.frame();
  // The hour may add one tick to the two before it. The three seconds that follow add at most
  // three more, hence the 6 below.
  EXPECT_LE(ticks, 3);
  game.run(3.0);
  EXPECT_LE(ticks, 6) << "a suspend must not produce a burst of ticks afterwards";
  EXPECT_GE(ticks, 4);
}

TEST(Scheduler, SchedulerItselfFiresOnceAfterFallingBehind) {
  engine::Scheduler scheduler;
  int ticks = 0;
  scheduler.interval(1.0, [&](std::int64_t) { ++ticks; });
  // A hundred intervals have passed but one tick fires, and the next is due a whole interval
  // later, at 101.
  scheduler.advanceTo(100.0);
  EXPECT_EQ(ticks, 1);
  scheduler.advanceTo(100.5);
  EXPECT_EQ(ticks, 1);
  scheduler.advanceTo(101.0);
  EXPECT_EQ(ticks, 2);
}

struct Ticking : engine::Behaviour {
  int* ticks;
  explicit Ticking(int* counter) : ticks(counter) {}
  void Start() override {
    // The callback uses this, so the timer is bound to the component's lifetime; unbound, it would
    // go on ticking after the component is gone.
    runtime().scheduler().interval(
        1.0, [this](std::int64_t) { ++*ticks; }, lifetime());
  }
};

TEST(Scheduler, TimerBoundToBehaviourEndsWithItsObject) {
  ManualRuntime game;
  int ticks = 0;
  auto& object = game.runtime.scene().CreateGameObject("ticker");
  object.AddBehaviour<Ticking>(&ticks);
  game.run(3.05);
  ASSERT_EQ(ticks, 3);
  object.Destroy();
  game.run(5.0);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(game.runtime.scheduler().activeCount(), 0u);
}

TEST(Scheduler, DisposedTimerStopsAndOneShotFiresOnce) {
  engine::Scheduler scheduler;
  int intervalTicks = 0, shots = 0;
  auto subscription = scheduler.interval(0.5, [&](std::int64_t) { ++intervalTicks; });
  auto shot = scheduler.after(60, [&] { ++shots; });
  // Moved in two steps because one advance fires an interval at most once; going straight to 1.0
  // would give one tick, not two.
  scheduler.advanceTo(0.5);
  scheduler.advanceTo(1.0);
  subscription.dispose();
  EXPECT_FALSE(subscription.active());
  scheduler.advanceTo(59.0);
  EXPECT_EQ(intervalTicks, 2);
  EXPECT_EQ(shots, 0);
  scheduler.advanceTo(61.0);
  scheduler.advanceTo(200.0);
  EXPECT_EQ(shots, 1);
  EXPECT_FALSE(shot.active());
}

TEST(Scheduler, TimerDisposingItselfFromItsOwnTickStops) {
  engine::Scheduler scheduler;
  int ticks = 0;
  // Declared ahead of the timer and captured by reference, so the callback finds the handle that
  // is assigned after the lambda is made.
  engine::Subscription self;
  self = scheduler.interval(1.0, [&](std::int64_t) {
    ++ticks;
    self.dispose();
  });
  scheduler.advanceTo(1.0);
  scheduler.advanceTo(2.0);
  EXPECT_EQ(ticks, 1);
}

}  // namespace
