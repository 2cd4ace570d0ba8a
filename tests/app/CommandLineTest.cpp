/*
 * Checks the command line at two depths. The first tests call the parser in process and look at
 * which alternative its result holds: an EarlyExit with a status and a text, or the LaunchOptions
 * to start with. The later ones launch the built executable through runGame and judge it by exit
 * status and printed text, so they also cover the path from the parsed options to a finished run.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/RunGame.h"

namespace {

using testing_support::runGame;

// Each row pairs an argument list with a fragment of the message it must produce. The rows cover
// unknown names, missing or malformed values, an option used without the one it depends on, and
// numbers that parse but are too large, such as 1e9 seconds.
TEST(CommandLine, MistakesExitWithStatusTwoAndAClearMessage) {
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"--headless", "--simulate"}, "--simulate needs a number"},
      {{"--headless", "--simulate", "ten"}, "--simulate needs a number"},
      {{"--headless", "--seed", "-3"}, "--seed needs a whole number"},
      {{"--simulate", "5"}, "need --headless"},
      {{"--set", "novalue"}, "--set needs KEY=VALUE"},
      {{"--set", "a..b=1"}, "has an empty part"},
      {{"--set", ".=1"}, "has an empty part"},
      {{"--set", "a~b=1"}, "may hold only letters, digits"},
      {{"--headless", "--simulate", "inf"}, "up to a week"},
      {{"--headless", "--simulate", "1e9"}, "up to a week"},
  };
  for (const auto& c : cases) {
    const auto parsed = app::parseCommandLine(c.arguments);
    // Asserted, not expected: std::get on the other alternative would throw before the row's
    // message could be shown.
    ASSERT_TRUE(std::holds_alternative<app::EarlyExit>(parsed)) << c.message;
    const auto& exit = std::get<app::EarlyExit>(parsed);
    EXPECT_EQ(exit.status, 2);
    // Only a fragment is matched, so the text around it may change freely.
    EXPECT_NE(exit.text.find(c.message), std::string::npos) << exit.text;
  }
}

TEST(CommandLine, ReadsEveryOption) {
  const auto parsed = app::parseCommandLine({"--headless", "--simulate", "12.5", "--seed", "42",
                                             "--data-dir", "/tmp/x", "--set", "frameCap=30"});
  ASSERT_TRUE(std::holds_alternative<app::LaunchOptions>(parsed));
  const auto& options = std::get<app::LaunchOptions>(parsed);
  EXPECT_TRUE(options.headless);
  EXPECT_DOUBLE_EQ(*options.simulateSeconds, 12.5);
  EXPECT_EQ(*options.seed, 42u);
  EXPECT_EQ(*options.dataDir, "/tmp/x");
  EXPECT_EQ(options.settingAssignments, std::vector<std::string>{"frameCap=30"});
}

TEST(Executable, VersionHelpAndUnknownOption) {
  // The whole output is compared, final newline included, so one extra printed line fails this.
  EXPECT_EQ(runGame("--version").out, std::string("xiantu ") + XIANTU_VERSION + "\n");
  const auto help = runGame("--help");
  EXPECT_EQ(help.status, 0);
  for (const char* option :
       {"--headless", "--simulate", "--script", "--seed", "--data-dir", "XIANTU_ASSETS"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  const auto unknown = runGame("--bogus");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.out.find("unknown option '--bogus'"), std::string::npos);
}

TEST(Executable, HeadlessSimulationPrintsAJsonSummary) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // saves.
  const auto dir =
      std::filesystem::temp_directory_path() / ("xiantu-sim-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const auto run = runGame("--headless --simulate 30 --seed 7 --data-dir " + dir.string());
  ASSERT_EQ(run.status, 0) << run.out;
  // Cuts off whatever was printed before the summary. If there is no summary, find gives npos and
  // substr throws, which fails the test here.
  const auto line = run.out.substr(run.out.find("{\"simulated_seconds\""));
  EXPECT_NE(line.find("\"simulated_seconds\":30"), std::string::npos) << line;
  EXPECT_NE(line.find("\"seed\":7"), std::string::npos) << line;
  EXPECT_TRUE(std::filesystem::exists(dir / "save.db"));
  std::filesystem::remove_all(dir);
}

}  // namespace
