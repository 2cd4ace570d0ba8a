#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Outcome {
  int status;
  std::string out;
};

// Runs the real executable, as a player's shell would.
Outcome runGame(const std::string& arguments) {
  const std::string command = std::string(XIANTU_BINARY) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  std::string out;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe))
    out += buffer.data();
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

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
  EXPECT_EQ(runGame("--version").out, std::string("xiantu ") + XIANTU_VERSION + "\n");
  const auto help = runGame("--help");
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"--headless", "--simulate", "--script", "--seed", "--data-dir"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  const auto unknown = runGame("--bogus");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.out.find("unknown option '--bogus'"), std::string::npos);
}

TEST(Executable, HeadlessSimulationPrintsAJsonSummary) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("xiantu-sim-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const auto run = runGame("--headless --simulate 30 --seed 7 --data-dir " + dir.string());
  ASSERT_EQ(run.status, 0) << run.out;
  const auto line = run.out.substr(run.out.find("{\"simulated_seconds\""));
  EXPECT_NE(line.find("\"simulated_seconds\":30"), std::string::npos) << line;
  EXPECT_NE(line.find("\"seed\":7"), std::string::npos) << line;
  EXPECT_TRUE(std::filesystem::exists(dir / "save.db"));
  std::filesystem::remove_all(dir);
}

}  // namespace
