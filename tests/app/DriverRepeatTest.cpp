// One script with one seed gives one output, ads and all: frames wait for every answer the
// services owe, so the ad network's thread cannot win or lose a race with the script.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

// Two videos: the set's, then straight after its close (which reloads) the VIP's.
constexpr const char* kAdScript = R"(set ads.videoSeconds 2
advance 0.5
click ui_Game.f_ui_玩家.f_特殊栏.f_套装
advance 0.5
click 窗口_套装.f_frame.f_btn_广告购买
windows
advance 2.05
click RewardedVideoOverlay.关闭
dump 窗口_套装.f_frame.f_已购买
record 套装数据
click 窗口_套装.f_frame.f_closeButton
advance 0.4
click ui_Game.f_ui_玩家.f_特殊栏.f_Vip
advance 0.4
click 窗口_Vip.f_frame.f_btn_广告购买
windows
advance 2.05
click RewardedVideoOverlay.关闭
windows
record Vip数据
)";

// The real executable on a fresh save; its standard output and exit status.
std::pair<int, std::string> runGame(const std::filesystem::path& script,
                                    const std::filesystem::path& dataDir) {
  const std::string command = std::string(XIANTU_BINARY) + " --headless --seed 7 --script '" +
                              script.string() + "' --data-dir '" + dataDir.string() +
                              "' --set 'timeServer=\"\"' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  std::string out;
  std::array<char, 512> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe))
    out += buffer.data();
  const int status = pipe ? pclose(pipe) : -1;
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(DriverRepeat, TheSameAdScriptWithOneSeedGivesByteIdenticalOutputTwentyTimes) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("xiantu-repeat-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const auto script = folder / "ads.txt";
  std::ofstream(script) << kAdScript;

  std::map<std::string, int> outputs;
  std::string first;
  for (int run = 0; run < 20; ++run) {
    const auto [status, out] = runGame(script, folder / ("save-" + std::to_string(run)));
    ASSERT_EQ(status, 0) << "run " << run << ":\n" << out;
    ++outputs[out];
    if (run == 0) first = out;
  }
  EXPECT_EQ(outputs.size(), 1U) << "distinct outputs in 20 runs";
  EXPECT_NE(first.find(R"("text":"已购买","visible":true)"), std::string::npos)
      << "the set's video paid\n"
      << first;
  EXPECT_NE(first.find(R"("是否开通":true)"), std::string::npos) << "the VIP's video paid\n"
                                                                 << first;
  std::filesystem::remove_all(folder);
}

}  // namespace
