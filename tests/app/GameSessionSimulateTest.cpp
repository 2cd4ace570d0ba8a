#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "platform/engine/Runtime.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/Component.h"
#include "platform/ui/Root.h"
#include "shell/Scenes.h"

namespace {

using Stepping = app::GameSession::Stepping;

// An hour of the main screen, the fight running on its own, simulated one way; the
// game's summary, what the screen shows and the frames it took.
struct SimulatedHour {
  std::string summary;
  std::string screen;
  double gameTime = 0;
  std::uint64_t frames = 0;
};

// Every node on screen, a line each: where it stands, how it shows and what it says (but
// the frame rate: a fast-forward takes fewer frames).
void describe(const ui::Node& node, int depth, std::string& into) {
  const std::string text = node.name() == "text_fps" ? "" : node.text();
  into += std::string(static_cast<std::size_t>(depth), ' ') + node.name() + " " +
          std::to_string(node.x()) + "," + std::to_string(node.y()) + " " +
          std::to_string(node.width()) + "x" + std::to_string(node.height()) + " a" +
          std::to_string(node.alpha()) + " s" + std::to_string(node.scaleX()) +
          (node.isVisible() ? "" : " hidden") + " '" + text + "'\n";
  if (const auto* component = dynamic_cast<const ui::Component*>(&node)) {
    for (const auto& child : component->children())
      describe(*child, depth + 1, into);
  }
}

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
    describe(session->root(), 0, hour.screen);
  }
  std::filesystem::remove_all(dir);
  return hour;
}

class FastForward : public testing::TestWithParam<std::uint64_t> {};

TEST_P(FastForward, AnHourEndsAsFrameByFrameDoesInFarFewerFrames) {
  const SimulatedHour everyFrame = simulateAnHour(GetParam(), Stepping::FrameByFrame);
  const SimulatedHour jumped = simulateAnHour(GetParam(), Stepping::FastForward);
  EXPECT_EQ(jumped.summary, everyFrame.summary);
  // Nobody watches a fast-forward, yet it ends on the screen every frame would have shown.
  EXPECT_EQ(jumped.screen, everyFrame.screen);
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

// The screen at each of ten looks and at the end of five minutes, simulated one way; the
// looks reading the screen or not.
std::vector<std::string> screensAtLooks(Stepping stepping, bool readsScreen) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("xiantu-simulate-screens-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  app::LaunchOptions options;
  options.headless = true;
  options.seed = 7;
  options.dataDir = dir;
  options.settingAssignments = {"timeServer="};
  std::string error;
  std::vector<std::string> screens;
  {
    auto session = app::GameSession::open(options, &error);
    EXPECT_TRUE(session) << error;
    if (!session) return screens;
    app::GameSession::Look look;
    look.every = 30;
    look.readsScreen = readsScreen;
    look.act = [&] {
      if (!readsScreen) return;
      screens.emplace_back();
      describe(session->root(), 0, screens.back());
    };
    session->simulate(300, stepping, look);
    screens.emplace_back();
    describe(session->root(), 0, screens.back());
  }
  std::filesystem::remove_all(dir);
  return screens;
}

TEST(FastForwardWithLooks, ALookSeesTheScreenEveryFrameWouldHaveShown) {
  const auto everyFrame = screensAtLooks(Stepping::FrameByFrame, true);
  ASSERT_EQ(everyFrame.size(), 11u);
  EXPECT_EQ(screensAtLooks(Stepping::FastForward, true), everyFrame);
  // A player reading nothing of the screen leaves it put off until the end.
  EXPECT_EQ(screensAtLooks(Stepping::FastForward, false), std::vector{everyFrame.back()});
}

}  // namespace
