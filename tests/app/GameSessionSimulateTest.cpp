#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "platform/engine/Runtime.h"
#include "platform/store/SqliteStore.h"
#include "shell/GameScenes.h"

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
    auto session = app::GameSession::open(options, &error);
    EXPECT_TRUE(session) << error;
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
  EXPECT_EQ(everyFrame.frames, 3600u * 32) << "frame by frame takes every frame";
  EXPECT_LT(jumped.frames * 3, everyFrame.frames) << "nothing was jumped over";
  EXPECT_NE(everyFrame.summary.find("\"energy\""), std::string::npos)
      << "the summary has the fight's count to compare";
}

INSTANTIATE_TEST_SUITE_P(Seeds, FastForward, testing::Values(1, 7, 2024));

// The autoplayer's way: fast-forward stopping once a second to look at the game.
TEST(FastForwardWithLooks, LooksOnceASecondOnTheSecondAndCommitsNowAndThen) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("xiantu-simulate-looks-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  app::LaunchOptions options;
  options.headless = true;
  options.seed = 1;
  options.dataDir = dir;
  options.settingAssignments = {"timeServer="};
  std::string error;
  {
    auto session = app::GameSession::open(options, &error);
    ASSERT_TRUE(session) << error;
    std::vector<double> lookedAt;
    app::GameSession::Look look;
    look.every = 1;
    look.act = [&] { lookedAt.push_back(session->runtime().time()); };
    const double start = session->runtime().time();
    const std::uint64_t transactions = session->store().stats().transactions;
    const std::uint64_t frames = session->simulate(1200, Stepping::FastForward, look);
    ASSERT_EQ(lookedAt.size(), 1200u);
    for (std::size_t i = 0; i < lookedAt.size(); ++i)
      ASSERT_DOUBLE_EQ(lookedAt[i] - start, static_cast<double>(i + 1)) << "look " << i;
    EXPECT_LT(frames, 1200u * 10) << "the quiet frames between looks were run one by one";
    EXPECT_LE(session->store().stats().transactions - transactions, 3u)
        << "records are written every ten minutes of game time, not at every frame";
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
