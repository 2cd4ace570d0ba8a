#include "framework/FPSCounter.h"

#include <gtest/gtest.h>

namespace {

TEST(FPSCounter, SmoothsTowardTheFrameTime) {
  framework::FPSCounter::deltaTime = 0;
  for (int i = 0; i < 200; ++i)
    framework::FPSCounter::UpdateFPS(1.0f / 60);
  EXPECT_NEAR(framework::FPSCounter::GetFPS(), 60.0f, 0.5f);
  framework::FPSCounter::UpdateFPS(1.0f);  // one slow frame moves it a tenth of the way
  EXPECT_NEAR(framework::FPSCounter::deltaTime, 1.0f / 60 + (1.0f - 1.0f / 60) * 0.1f, 1e-4f);
}

}  // namespace
