#include "platform/engine/Tweener.h"

#include <gtest/gtest.h>

namespace {

// A fast-forward stops only at a tween's end that runs a completion; advanced in one
// step past its end, a tween still lands on its end value and completes once.
TEST(Tweener, OnlyAnEndWithACompletionStopsAFastForward) {
  constexpr double kStep = 1.0 / 32;
  for (const bool withCompletion : {true, false}) {
    SCOPED_TRACE(withCompletion ? "with a completion" : "without one");
    engine::Tweener tweens;
    double value = -1;
    int completions = 0;
    std::function<void()> complete;
    if (withCompletion) complete = [&completions] { ++completions; };
    tweens.start(
        0, 10, 0.5, [&value](double v) { value = v; }, complete);
    const auto next = tweens.framesToNextEnd(kStep);
    EXPECT_EQ(next.has_value(), withCompletion);
    if (next) {
      EXPECT_EQ(*next, 16u);
    }
    tweens.advance(10.0);
    EXPECT_DOUBLE_EQ(value, 10);
    EXPECT_EQ(completions, withCompletion ? 1 : 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
    tweens.advance(1.0);
    EXPECT_EQ(completions, withCompletion ? 1 : 0) << "a finished tween never completes again";
  }
}

}  // namespace
