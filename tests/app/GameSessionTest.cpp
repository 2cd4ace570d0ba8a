#include "app/GameSession.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/NativeOutsideWorld.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SaveArchive.h"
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

// A build's own archive (a page's download, say): the game's save section finds it, before
// and after a restart, and it works through the game's own.
class ExportsOnly final : public engine::SaveArchive {
 public:
  explicit ExportsOnly(engine::SaveArchive& kept) : kept_(kept) {}
  std::vector<Backup> backups() override { return {}; }
  engine::Subscription watchBackups(std::function<void()>) override { return {}; }
  std::optional<std::string> backupRecord(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  bool restore(const std::string&, std::string& error, Outcome) override {
    error = "not here";
    return false;
  }
  bool exportTo(const std::string& file, std::string& error) override {
    return kept_.exportTo(file, error);
  }
  bool importFrom(const std::string&, std::string& error, Outcome) override {
    error = "not here";
    return false;
  }
  std::string defaultTransferFile() const override { return "save.json"; }

 private:
  engine::SaveArchive& kept_;
};

TEST(GameSession, ABuildsOwnSaveArchiveIsTheGamesAcrossARestart) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("xiantu-session-" + std::to_string(::getpid()) + "-archive");
  std::filesystem::remove_all(dir);
  app::LaunchOptions options;
  options.headless = true;
  options.seed = 1;
  options.dataDir = dir;
  engine::OutsideWorld outside = app::nativeOutsideWorld();
  outside.saveArchive = [](engine::SaveArchive& kept) {
    return std::make_unique<ExportsOnly>(kept);
  };
  std::string error;
  {
    auto session = app::GameSession::open(options, &error, nullptr, nullptr, outside);
    ASSERT_TRUE(session) << error;
    for (const char* when : {"at the start", "after a restart"}) {
      SCOPED_TRACE(when);
      engine::SaveArchive* archive = session->runtime().archive();
      ASSERT_NE(dynamic_cast<ExportsOnly*>(archive), nullptr);
      const auto file = dir / (std::string(when) + ".json");
      EXPECT_TRUE(archive->exportTo(file.string(), error)) << error;
      EXPECT_TRUE(std::filesystem::exists(file)) << "written by the game's own archive";
      session->restart();
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
