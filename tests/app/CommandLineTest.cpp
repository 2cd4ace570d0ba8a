#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "support/RunGame.h"

namespace {

using testing_support::runGame;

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
      // The player's own save is never fast-forwarded by accident.
      {{"--headless", "--simulate", "5"}, "--simulate plays on and saves into a save of its own"},
      {{"--headless", "--simulate", "5", "--autoplay"}, "--autoplay plays on and saves into"},
      {{"--headless", "--simulate", "5", "--autoplay", "--plot", "chart.png", "--data-dir",
        "/tmp/x"},
       "--plot needs a file name ending in .svg"},
      {{"--headless", "--simulate", "5", "--autoplay", "--plot", ".svg", "--data-dir", "/tmp/x"},
       "--plot needs a file name ending in .svg"},
  };
  for (const auto& c : cases) {
    const auto parsed = app::parseCommandLine(c.arguments);
    ASSERT_TRUE(std::holds_alternative<app::EarlyExit>(parsed)) << c.message;
    const auto& exit = std::get<app::EarlyExit>(parsed);
    EXPECT_EQ(exit.status, 2);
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

TEST(Executable, AChartThatCannotBeWrittenIsRefusedBeforeTheRun) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("xiantu-plot-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "folder.svg");
  const struct {
    const char* what;
    std::filesystem::path chart;
    const char* told;
  } cases[] = {
      {"in a folder that does not exist", dir / "no-folder" / "x.svg", "there is no folder"},
      {"where a folder lies", dir / "folder.svg", "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto save = dir / "save";
    const auto run = runGame("--headless --simulate 600 --autoplay --plot " + c.chart.string() +
                             " --data-dir " + save.string());
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.out.find(c.told), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("minute,level"), std::string::npos) << "it played first";
    EXPECT_FALSE(std::filesystem::exists(save / "save.db"));
  }
  std::filesystem::remove_all(dir);
}

// A run short of a minute, or ending within one, has its end in the table and on the chart.
TEST(Executable, AutoplayPrintsTheLastPartialMinute) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("xiantu-short-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const struct {
    const char* seconds;
    std::vector<std::string> minutes;
  } cases[] = {{"30", {"0", "0.5"}}, {"90", {"0", "1", "1.5"}}, {"120", {"0", "1", "2"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    const auto chart = dir / (std::string(c.seconds) + ".svg");
    const auto run = runGame(
        std::string("--headless --set timeServer='\"\"' --seed 1 --simulate ") + c.seconds +
        " --autoplay --plot " + chart.string() + " --data-dir " + (dir / c.seconds).string());
    ASSERT_EQ(run.status, 0) << run.out;
    std::vector<std::string> minutes;
    std::istringstream lines(run.out.substr(run.out.find("minute,level")));
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line) && std::isdigit(static_cast<unsigned char>(line[0])))
      minutes.push_back(line.substr(0, line.find(',')));
    EXPECT_EQ(minutes, c.minutes) << run.out;
    std::ifstream svg(chart);
    const std::string drawn((std::istreambuf_iterator<char>(svg)), {});
    // A line needs two points: one is an empty chart.
    const auto points = drawn.find("points='");
    ASSERT_NE(points, std::string::npos) << drawn;
    const std::string line0 = drawn.substr(points, drawn.find("'/>", points) - points);
    EXPECT_EQ(std::count(line0.begin(), line0.end(), ','), std::ssize(c.minutes)) << line0;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
