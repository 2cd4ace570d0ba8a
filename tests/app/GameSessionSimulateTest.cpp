/*
 * Plays the same hour twice from the same seed, once frame by frame and once with fast-forward,
 * and requires both to end in the same state. Each run opens its own session on its own empty
 * folder, so the stepping mode is the only thing that differs. The state is compared as the dumped
 * summary text plus the game clock, and the frame counts show that fast-forward really skipped
 * work.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "platform/engine/Runtime.h"
#include "shell/Scenes.h"

namespace {

using Stepping = app::GameSession::Stepping;

// An hour of the main screen, the fight running on its own, simulated one way; the
// game's summary and the frames it took.
struct SimulatedHour {
  std::string summary;
  double gameTime = 0;
  std::uint64_t frames = 0;
};

SimulatedHour simulateAnHour(std::uint64_t seed, Stepping stepping) {
  // Seed and stepping are both part of the name, so the second run cannot continue the first one's
  // save.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("xiantu-simulate-" + std::to_string(::getpid()) + "-" + std::to_string(seed) +
                    (stepping == Stepping::FastForward ? "-fast" : "-frames"));
  std::filesystem::remove_all(dir);
  app::LaunchOptions options;
  options.headless = true;
  options.seed = seed;
  options.dataDir = dir;
  options.settingAssignments = {"timeServer="};
  std::string error;
  SimulatedHour hour;
  {
    // The inner block destroys the session before its data folder is deleted.
    auto session = app::GameSession::open(options, &error);
    EXPECT_TRUE(session) << error;
    // A failed open returns an hour of zeros, which the caller's checks then reject.
    if (!session) return hour;
    hour.frames = session->simulate(3600, stepping);
    hour.gameTime = session->runtime().time();
    hour.summary = shell::summarize(session->runtime()).dump();
  }
  std::filesystem::remove_all(dir);
  return hour;
}

class FastForward : public testing::TestWithParam<std::uint64_t> {};

TEST_P(FastForward, AnHourEndsAsFrameByFrameDoesInFarFewerFrames) {
  const SimulatedHour everyFrame = simulateAnHour(GetParam(), Stepping::FrameByFrame);
  const SimulatedHour jumped = simulateAnHour(GetParam(), Stepping::FastForward);
  EXPECT_EQ(jumped.summary, everyFrame.summary);
  EXPECT_DOUBLE_EQ(jumped.gameTime, everyFrame.gameTime);
  EXPECT_DOUBLE_EQ(everyFrame.gameTime, 3600);
  // At 32 frames a second, 3600 seconds make 115,200 frames.
  EXPECT_EQ(everyFrame.frames, 3600u * 32) << "frame by frame takes every frame";
  // Fast-forward must take less than a third of that, under 38,400 frames.
  EXPECT_LT(jumped.frames * 3, everyFrame.frames) << "nothing was jumped over";
  EXPECT_NE(everyFrame.summary.find("\"energy\""), std::string::npos)
      << "the summary has the fight's count to compare";
}

INSTANTIATE_TEST_SUITE_P(Seeds, FastForward, testing::Values(1, 7, 2024));

}  // namespace
