#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asked for.
struct LaunchOptions {
  bool headless = false;
  std::optional<double> simulateSeconds;
  bool frameByFrame = false;          // --simulate without jumping over quiet frames
  std::optional<std::string> script;  // a file, or "-" for standard input
  std::optional<std::uint64_t> seed;
  std::optional<std::filesystem::path> dataDir;
  std::vector<std::string> settingAssignments;  // --set key=value
  bool debugOverlay = false;
};

}  // namespace app
