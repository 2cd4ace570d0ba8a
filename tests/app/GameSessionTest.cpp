/*
 * Opens a session for each kind of launch and checks which scene it starts in. A headless launch
 * goes straight to Main, while a windowed one begins at Start unless a setting names another scene
 * that exists. Each case runs on its own fresh folder with a fixed seed.
 */
#include "app/GameSession.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

namespace {

struct FirstSceneCase {
  // Used both in the folder name and as the test's name, so it must be unique and hold only
  // letters, digits and underscores.
  const char* name;
  bool headless;
  std::vector<std::string> settings;
  const char* scene;
};

class GameSessionFirstScene : public testing::TestWithParam<FirstSceneCase> {};

TEST_P(GameSessionFirstScene, OpensTheSceneALaunchOfThatKindNeeds) {
  const FirstSceneCase& c = GetParam();
  const auto dir = std::filesystem::temp_directory_path() /
                   ("xiantu-session-" + std::to_string(::getpid()) + "-" + c.name);
  std::filesystem::remove_all(dir);
  app::LaunchOptions options;
  options.headless = c.headless;
  options.seed = 1;
  options.dataDir = dir;
  options.settingAssignments = c.settings;
  std::string error;
  {
    auto session = app::GameSession::open(options, &error);
    ASSERT_TRUE(session) << error;
    EXPECT_EQ(session->runtime().scene().name(), c.scene);
  }
  std::filesystem::remove_all(dir);
}

// The last row pins the fallback: an unknown scene name does not stop the launch but gives Start.
INSTANTIATE_TEST_SUITE_P(
    Launches, GameSessionFirstScene,
    testing::Values(FirstSceneCase{"headless", true, {}, "Main"},
                    FirstSceneCase{"window", false, {}, "Start"},
                    FirstSceneCase{"window_main", false, {"debug.firstScene=Main"}, "Main"},
                    FirstSceneCase{"window_unknown", false, {"debug.firstScene=Nowhere"}, "Start"}),
    [](const testing::TestParamInfo<FirstSceneCase>& info) { return info.param.name; });

}  // namespace
