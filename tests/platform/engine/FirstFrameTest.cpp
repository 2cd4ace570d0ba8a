#include "platform/engine/FirstFrame.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using engine::FirstFrame;

// Work that can wait (opening libcurl) waits while a window's first frame is awaited, goes on
// once it is shown, and does not wait at all in a launch without a window.
TEST(FirstFrame, WorkWaitsWhileTheFirstFrameIsAwaitedAndGoesOnOnceItIsShown) {
  FirstFrame::waitForIt();  // nothing awaited: returns (or the test would hang here)

  FirstFrame::expect();
  std::atomic<bool> done = false;
  std::thread work([&done] {
    FirstFrame::waitForIt();
    done = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(done) << "the work went on before the first frame was shown";
  FirstFrame::shown();
  work.join();
  EXPECT_TRUE(done);
  FirstFrame::waitForIt();  // shown: returns at once
}

// A window that opens minimised shows no frame: the work goes on after the longest wait.
TEST(FirstFrame, WorkGoesOnWhenTheFirstFrameNeverComes) {
  FirstFrame::expect();
  const auto start = std::chrono::steady_clock::now();
  FirstFrame::waitForIt();
  EXPECT_GE(std::chrono::steady_clock::now() - start, FirstFrame::kLongestWait);
  FirstFrame::shown();
}

}  // namespace
